/*
 * Carries a deal from the shuffle to the auction, and moves later phases on when their conditions
 * are met. The shuffling client fills now_ through dealCards; after that onTimer1 looks at the
 * phase on each tick, sends the cards out one at a time and begins the auction once nothing is
 * moving.
 */
#include "games/bridge/table/bridge.h"
#include "games/bridge/table/dealing_order.h"
#include "games/bridge/view/naddavane_bridge_window.h"

namespace velmora::bridge {

/// The next deal, on the client that shuffles.
void Bridge::dealCards() {
    KoiZapochva_ = nextSeat(KoiZapochva_);
    match_.beginDeal(KoiZapochva_);
    InitGame();
    // InitGame resets now_, so the new deal has to be stored after it.
    now_.deal.emplace(RandCards(services().random), KoiZapochva_);
}

/// A deal begins, on any client.
void Bridge::InitGame() {
    clearTable();
    showGameTitle();
    announceDeal();
}

void Bridge::clearTable() {
    now_ = {};
    dialogs().remove(NaddavaneBridgeWindow::kId);
    places().gather(kDeckPoint);
    bidders_.newDeal();
    endOpenCards();
    invalidate();
}

void Bridge::dealWhenAllAreReady() {
    if (!seats().deals() || !seats().IsReadyPlayers()) return;
    // Must precede sendDeal, which reads the dealer, the zone and the cards set here.
    dealCards();
    sendDeal();
    countdown().restart(kLongTurn);
}

/// The steps that need no decision.
void Bridge::onTimer1() {
    if (now_.Faza == Phase::AwaitingDeal) dealWhenAllAreReady();
    if (!now_.deal) return;

    if (now_.Faza == Phase::OpeningLead && deal().dummyShown()) return enterPhase(Phase::ShowingDummy);
    if (now_.Faza == Phase::ShowingDummy) return enterPhase(Phase::Play);
    if (now_.Faza == Phase::Play && deal().hand() == kTricks) return enterPhase(Phase::PlayOver);

    if (!Move() && deal().trick().complete() && !now_.Pribirane) showTrick();
    MoveCard();
    if (Move()) return;

    if (now_.Faza == Phase::Dealing) {
        dealNextCard();
    } else if (now_.Faza == Phase::Dealt) {
        beginAuction();
    }
}

void Bridge::dealNextCard() {
    const std::vector<int> waiting = KartaZaRazdavane(KoiZapochva_, places());
    if (!waiting.empty()) BeginMove(kDeckPoint, CardsPos(waiting.front()), waiting.front());
    // The last card sets off and the phase becomes Dealt in the same call; the Move() check in
    // onTimer1 then holds the auction back while that card is still moving.
    if (waiting.size() > 1) return;
    enterPhase(Phase::Dealt);
    countdown().restart(kLongTurn);
}

void Bridge::enterPhase(Phase phase) {
    now_.Faza = phase;
    invalidate();
}

}  // namespace velmora::bridge
