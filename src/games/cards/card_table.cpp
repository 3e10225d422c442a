/*
 * Gives a card game its pictures, the flight of a card, its voices and the two queues of moves
 * from other clients. The chosen card set goes to cardLayer_, which draw() opens and closes around
 * the game's own DrawCards(). BeginMove() starts a flight in places_, and each MoveCard() takes it
 * one step further until it lands. Codes from other clients wait in message and amessage until the
 * game takes them or the queues are cleared.
 */
#include "games/cards/card_table.h"

namespace velmora {
namespace {

// Added to the number of a man's clip to get the woman's: clip 7 has its counterpart at 107. A
// range of more than 100 clips in addVoices() would therefore overlap itself.
constexpr int kWomansClips = 100;

}  // namespace

CardTable::CardTable(const ModuleServices& services, TableSetup setup)
    : MainGames(services, std::move(setup)),
      cardLayer_(services.ui.assets, services.ui.clock, view().layer(TableLayer::Pieces)),
      automatic_release_(services.profile.GetProfileInt("automatic_release", 0) == 1) {}

QStringList CardTable::pictures() {
    const auto set = chosenCardSet(services().ui.assets, services().profile);
    // There is no earlier set to fall back on here, unlike in cardSetChanged(), which keeps the
    // present pictures if no complete set is found.
    if (!set) throw std::runtime_error("no complete set of card pictures");
    cardLayer_.setCardSet(*set);

    QStringList pictures{set->back};
    for (const auto& [faceId, picture] : set->faces.pictures) pictures << picture;
    return pictures;
}

void CardTable::cardSetChanged() {
    enter("CardTable :: cardSetChanged", [this] {
        if (auto set = chosenCardSet(services().ui.assets, services().profile)) cardLayer_.setCardSet(*std::move(set));
    });
}

void CardTable::setOpenCards(bool open) {
    enter("CardTable :: setOpenCards", [&] { OtkritiKarti_ = open && !seats().OP; });
}

void CardTable::endOpenCards() {
    // The host hears of it only if the option was on, so a second call in the same deal does
    // nothing.
    if (std::exchange(OtkritiKarti_, false)) services().host.openCardsEnded();
}

void CardTable::draw() {
    cardLayer_.begin();
    DrawCards(cardLayer_);
    cardLayer_.end();
}

void CardTable::BeginMove(QPointF from, QPointF to, int slot) {
    places_.BeginMove(from, to, slot);
    invalidate();
}

bool CardTable::MoveCard() {
    // With no card in flight the tick ends here, without a repaint or a sound.
    if (!places_.Move()) return false;
    invalidate();
    const bool landed = places_.MoveCard(speeds().flightStep);
    if (landed) services().sounds.Play(sound::kCard);
    return landed;
}

Facing CardTable::handFacing(Seat seat) const {
    // This test comes first, since the rule below would show the hand at kOwnSeat to a watcher
    // too.
    if (seats().watch && services().host.inTournament()) return Facing::Down;
    return faceUpIf(seat == kOwnSeat || OtkritiKarti_);
}

Cursor CardTable::ownCardCursor(bool playable, bool ownTurn) {
    if (playable) return Cursor::Hand;
    return ownTurn ? Cursor::NotAllowed : Cursor::Wait;
}

void CardTable::addSounds() {
    services().sounds.add(sound::kCard, "Sound/0.mp3");
    registerVoices();
}

void CardTable::addVoices(int first, int last, VoiceFolder folder) {
    const QString affiliates = folder == VoiceFolder::OfAffiliate ? services().affiliate.GetSoundFolder() : QString();
    for (int clip = first; clip <= last; ++clip) {
        for (const int id : {clip, clip + kWomansClips}) {
            services().sounds.add(id, voiceFolder(lng().name(), affiliates) + QString::number(id) + ".mp3");
        }
    }
}

void CardTable::queueCard(int code) {
    countdown().endPause();
    message.WriteMessage(code);
}

void CardTable::clearQueues() {
    message.ClearMessages();
    amessage.ClearMessages();
}

void CardTable::dropLeftovers() {
    if (seats().deals()) return;
    const auto report = [this](const QString& what, const MessageQueue& queue) {
        // A watcher's leftovers are dropped without a report, as clearQueues() below runs either
        // way.
        if (queue.CheckMessage() && !seats().watch) services().server.SendErrorToLog(what + queue.GetAllMessages());
    };
    report("Ostanalo saobshtenie Karti", message);
    report("Ostanalo saobshtenie Annonsi: ", amessage);
    clearQueues();
}

// The last position stays in view. Nobody will move there again, so a watcher is told so, as at a board game, and goes
// back to the lobby.
void CardTable::closeTable() {
    seats().closed = true;
    services().host.tableClosed();
    services().chat.ShowChatBar(false);
    if (seats().watch) dialogs().tell(text("No connection with any player"), [this] { services().host.GoToLobby(); });
}

}  // namespace velmora
