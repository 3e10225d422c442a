/*
 * Runs the table's picture, pointer input and time limits from the state in now_. Its phase
 * decides what a press, a release or the end of the time does, and DrawCards collects the same
 * state into a picture before anything is drawn. Between deals now_.deal can be empty, so the
 * methods here test it, directly or through one another, before they read the deal.
 */
#include "games/sergeant_major/table/blato.h"

#include "games/cards/bid_words.h"
#include "games/cards/common_score_window.h"
#include "games/sergeant_major/view/blato_get_cards_window.h"
#include "games/sergeant_major/view/layout.h"
#include "games/sergeant_major/view/naddavane_blato_window.h"
#include "games/sergeant_major/view/score_blato_window.h"
#include "games/sergeant_major/view/table_picture.h"

namespace velmora::sergeant_major {
namespace {

constexpr auto kTitleKey = "Sergeant Major (3-5-8)";

TableSetup tableSetup() {
    return {.id = "Blato", .titleKey = kTitleKey, .logTag = "bla", .seats = seatLayouts(), .pause = kPauseLayout};
}

}  // namespace

// The base is built before the members, so view() can be used when the button asks for its layer.
Blato::Blato(const ModuleServices& services)
    : CardTable(services, tableSetup()), start_button_(services.ui.assets, view().layer(TableLayer::Labels)) {
    declareMessages();
}

void Blato::startTable() {
    // A table whose seats do not deal leaves match_ as it is and starts nothing here.
    if (!seats().deals()) return;
    match_ = Match(services().random.RandKoiZapochva(kPlayers));
    InitGame(NewDeal::Counted);
}

void Blato::registerVoices() {
    addVoices(voiceOf(Declaration::Pass), voiceOf(Declaration::NoTrump), VoiceFolder::Plain);
}

// The picture

void Blato::setOpenCards(bool open) {
    OtkritTalon_ = open && !seats().OP;
    CardTable::setOpenCards(open);
}

void Blato::DrawCards(CardLayer& cards) {
    const Phase phase = now_.Faza;
    TablePicture picture{.deal = now_.deal, .places = places(), .cardsOut = now_.cardsOut};
    for (const Seat seat : seats().all()) picture.hands[seat] = handFacing(seat);
    // Without a deal the picture keeps just its hands, places and card count, and the other fields
    // stay at their defaults.
    if (now_.deal) {
        picture.talonSpread = talonSpread();
        picture.talon = faceUpIf(picture.talonSpread || OtkritTalon_);
        picture.SelectT = now_.input.SelectT;
        picture.targetsShown = phase == Phase::TargetsShown || phase == Phase::DeclarationDue;
        // Relies on the order of Phase: the declaration is shown after Declaring and before Play,
        // and not to a user who is the declarer himself.
        picture.declarationShown = phase > Phase::Declaring && phase < Phase::Play && !userDeclares();
        // A counted deal with nothing left in m_orez_ is taken as one whose match was cleared, so
        // its points are left out.
        const bool matchCleared = now_.counted && m_orez_.orez().empty();
        if (!matchCleared) picture.points = deal().m_rez();
    }
    drawCards(picture, cards);
    drawLabels(picture, lng(), view());
    start_button_.draw(phase == Phase::OwnExchange ? std::optional(now_.input.StartButtonView) : std::nullopt);
}

void Blato::showTitle() {
    if (!now_.deal || deal().Naddavane() == Declaration::Pass) return showGameTitle();
    const QString contract = GameName(lng(), code(deal().Naddavane()));
    services().screen.SetTitle(text(kTitleKey) + " : " +
                               contractTitle(lng(), contract, {}, seats().Name[deal().KoiZapochva()]));
}

/// The user must see his cards while he is asked about them.
void Blato::liftOffHand(WindowBasic& window) {
    const QRectF centred = window.geometry();
    const qreal handTop = view().root().mapToScene(CardsPos(handSlot(kOwnSeat, 0))).y();
    // A window from 200 to 500 over a hand that starts at 450 moves up to 150. The top stops at 0,
    // so one taller than the space above the hand still covers cards.
    if (centred.bottom() > handTop) window.moveTo({centred.left(), std::max(handTop - centred.height(), 0.0)});
}

// The pointer

void Blato::OnLButtonDown(QPointF point) {
    // In the exchange a press goes to pressInExchange and does not play a card.
    if (now_.Faza == Phase::OwnExchange) return pressInExchange(point);

    const auto card = ownCardAt(point);
    if (!card || !mayPlay(*card)) return;
    PuskaneNaKartaOP(*card);
    countdown().movedByHand();
    reportMatchStart();
}

void Blato::onRelease(QPointF point) {
    if (now_.Faza != Phase::OwnExchange) return;
    now_.input.mousedown = false;
    // The button acts on a release over it, wherever the press was.
    kStartButton.contains(point) ? ClickStartButton() : lookAtStartButton(point);
}

void Blato::onMove(QPointF point) {
    if (now_.Faza == Phase::OwnExchange) lookAtStartButton(point);
}

Cursor Blato::cursorAt(QPointF point) const {
    const auto card = ownCardAt(point);
    if (!card || now_.Faza != Phase::Play) return Cursor::Arrow;
    return ownCardCursor(mayPlay(*card), deal().KoiENaRed() == kOwnSeat);
}

std::optional<Card> Blato::ownCardAt(QPointF point) const {
    if (!now_.deal) return std::nullopt;
    const Hand& hand = deal().cardsOf(kOwnSeat);
    const auto index = handIndexAt(point, static_cast<int>(hand.size()));
    return index ? std::optional(hand.at(*index)) : std::nullopt;
}

// The countdown

Awaited Blato::awaited() const {
    if (!now_.deal || Move()) return Awaited::Nothing;
    switch (now_.Faza) {
        case Phase::Sorted:
        case Phase::TargetsShown:
        case Phase::DeclarationDue:
        case Phase::Declaring:
        case Phase::Drawn:
        case Phase::OwnExchange: return userDeclares() ? Awaited::OwnDecision : Awaited::Nothing;
        case Phase::Requests: return now_.userDraws ? Awaited::OwnDecision : Awaited::Nothing;
        case Phase::Play:
            if (!deal().awaitsCard()) return Awaited::Nothing;
            return deal().KoiENaRed() == kOwnSeat ? Awaited::OwnMove : Awaited::OthersMove;
        case Phase::Results:
        case Phase::AwaitingNext: return Awaited::OwnDecision;
        default: return Awaited::Nothing;
    }
}

// After the last trick it is still its taker's turn, so he is warned at the score windows too.
bool Blato::warnsOfTime() const {
    // awaited comes first: it gives Nothing when there is no deal, so deal() is not reached then.
    return awaited() != Awaited::Nothing && !now_.userDraws && deal().KoiENaRed() == kOwnSeat;
}

// Only a card that is not played in time is held against the user.
void Blato::timeIsUp() {
    if (now_.Faza == Phase::OwnExchange) return ClickStartButton();
    // At most one window is closed for each timeout, the first in this order that can be removed;
    // the countdown then starts afresh for what follows.
    for (const QString& id :
         {NaddavaneBlatoWindow::kId, BlatoGetCardsWindow::kId, ScoreBlatoWindow::kId, CommonScoreWindow::kId}) {
        if (dialogs().removeAwaited(id)) return countdown().restart();
    }
}

DealStage Blato::stage() const {
    // Tested first, since a finished deal would otherwise be reported as Over.
    if (now_.Faza == Phase::AwaitingNext) return DealStage::AwaitingNext;
    return now_.deal && !deal().finished() ? DealStage::InPlay : DealStage::Over;
}

}  // namespace velmora::sergeant_major
