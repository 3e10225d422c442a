#include "games/bridge/computer/play/card_play.h"
#include "games/bridge/table/bridge.h"

namespace velmora::bridge {
namespace {

/// A user who has never chosen a speed gets a longer look at a trick than at a card.
constexpr SpeedSetting kAfterTrickSetting{kTimer3Setting.key, 15, kTimer3Setting.lowest, kTimer3Setting.highest};

}  // namespace

/// One card at most. The declarer, whoever he is, plays the dummy's too.
void Bridge::onTimer3() {
    if (now_.Faza == Phase::AuctionClosed) {
        deal().startPlay();
        return enterPhase(Phase::OpeningLead);
    }
    if (!awaitsCard()) return;

    if (seats().computerPlays(playerDue())) {
        playForComputer();
    } else if (!seats().remote(playerDue())) {
        playForUser();
    } else if (const auto code = message.ReadMessage()) {
        playCode(*code);
    }
}

bool Bridge::awaitsCard() const {
    return (now_.Faza == Phase::OpeningLead || now_.Faza == Phase::Play) && !Move() && deal().awaitsCard();
}

/// Whether the user may play this card now.
bool Bridge::ProverkaCursor(Card card) const {
    return awaitsCard() && deal().ProverkaCursor(kOwnSeat, card);
}

/// The user plays by hand, unless his time is up, or he has no choice and has asked to be spared the press.
void Bridge::playForUser() {
    const auto AutoPuskKard = [this] { PuskaneNaKarta(deal().legalCards().at(0), Source::ThisClient); };
    if (playOnTimeout(AutoPuskKard) || !automatic_release()) return;
    if (const auto card = deal().forcedCard()) PuskaneNaKarta(*card, Source::ThisClient);
}

void Bridge::playForComputer() {
    // A player who left may still have a card in the queue; the others have already played it.
    if (const auto code = message.GetMessage(); code && playCode(*code)) {
        message.ReadMessage();
        return;
    }

    std::optional<Card> chosen;
    guarded("Bridge :: IntelectPlayer", [&] { chosen = IntelectPlayer(deal()); });
    if (chosen && PuskaneNaKarta(*chosen, Source::ThisClient)) return;
    // Asking again would only get the same answer.
    ++fallbacks_;
    traceError("Bridge :: IntelectPlayer", "the computer has found no card that it may play");
    PuskaneNaKarta(deal().legalCards().at(0), Source::ThisClient);
}

/// Plays a card that another client has sent, if the seat on turn may.
bool Bridge::playCode(int code) {
    const auto card = cardFromCode(code, deal().trumps());
    return card && PuskaneNaKarta(*card, Source::Wire);
}

/// Plays a card for the seat on turn. False, with nothing changed, if it may not.
bool Bridge::PuskaneNaKarta(Card card, Source source) {
    const std::vector<LaidCard> hands = layOutHands(deal(), now_.Faza);
    const auto played = deal().playCard(card);
    if (!played) return false;

    if (source == Source::ThisClient && seats().hasAudience()) {
        wire().Send(seats().Server ? "$k" : "$l", cardCode(card, deal().trumps()));
    }
    if (played->seat == kOwnSeat) reportFirstMove();
    traceOut(QString("КАРТА: seat %1, card %2").arg(played->seat.number()).arg(cardCode(card, deal().trumps())));

    const int slot = trickSlot(played->seat);
    BeginMove(std::ranges::find(hands, card, &LaidCard::card)->point, CardsPos(slot), slot);
    restartTimer(GameTimer::Timer3);
    countdown().restart();
    return true;
}

/// The fourth card has landed: the trick stays on show for a whole period.
void Bridge::showTrick() {
    now_.Pribirane = true;
    services().timers.KillTimer(GameTimer::Timer3);
    services().timers.SetTimer(GameTimer::Timer3, kAfterTrickSetting.read(services().profile) * 100ms);
    restartTimer(GameTimer::Timer4);
}

/// Collects the trick on show; after the last, shows the whole deal, and then scores it.
void Bridge::onTimer4() {
    if (Move()) return;
    if (now_.Pribirane) {
        PribiraneViziatka();
    } else if (now_.Faza == Phase::PlayOver && deal().finished()) {
        showDeal();
    } else if (now_.Faza == Phase::ShowingDeal) {
        InitRezDlg();
    }
}

void Bridge::PribiraneViziatka() {
    now_.Pribirane = false;
    deal().Viziatka();
    traceOut(QString("ВЗЯТКА: seat %1").arg(deal().KoiENaRed().number()));
}

void Bridge::showDeal() {
    enterPhase(Phase::ShowingDeal);
    restartTimer(GameTimer::Timer4);
    if (seats().watch) InitRezDlg();
}

}  // namespace velmora::bridge
