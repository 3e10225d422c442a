/*
 * Takes a deal from the cleared table to the first lead. onTimer1 drives it: a tick advances the
 * moving card and, once nothing moves, takes the step that the phase calls for, from dealing to
 * bidding and later to play. At a seat that does not deal, now_.deal stays empty and the ticks
 * stop short until the cards have arrived.
 */
#include "games/belote/table/belot4.h"
#include "games/belote/table/dealing_order.h"
#include "games/belote/view/layout.h"

namespace velmora::belote {

/// A deal begins. Whoever deals has its cards at once; the others wait for them.
void Belot4::InitGame4() {
    clearTable();
    // A client that is told of the deal overwrites this with the announced starter afterwards.
    KoiZapochva_ = nextSeat(KoiZapochva_);
    if (seats().deals()) {
        const Deck deck = RandCards(services().random);
        std::ranges::copy(deckCodes(deck), std::back_inserter(now_.codes));
        now_.deal.emplace(deck, KoiZapochva_);
    }
    showTitle();
    announceDeal();
}

void Belot4::clearTable() {
    // Only the number carries over, raised by one; window callbacks compare it to notice that
    // their deal has been replaced.
    now_ = {.number = now_.number + 1};
    places().gather(kDeckPoint);
    computers_.newDeal();
    wire().op_start = false;
    invalidate();
}

void Belot4::sendDeal() {
    wire().SendKoiENaRed(KoiZapochva_);
    wire().SendCards(now_.codes, kHandSize);
    countdown().restart();
}

void Belot4::onTimer1() {
    if (now_.Faza == Phase::AwaitingNext && seats().Server && seats().IsReadyPlayers()) {
        InitGame4();
        sendDeal();
    }
    if (!now_.deal) return;

    if (!Move()) judgeTrick();
    MoveCard();
    if (Move()) return;

    switch (now_.Faza) {
        case Phase::FirstDealing:
        case Phase::SecondDealing: return dealNextCard();
        case Phase::FirstDealt: return beginBidding();
        case Phase::SecondDealt: return beginPlay();
        default: return;
    }
}

void Belot4::dealNextCard() {
    const std::vector<int> waiting = KartaZaRazdavane(KoiZapochva_, now_.Faza, places());
    if (!waiting.empty()) BeginMove(kDeckPoint, CardsPos(waiting.front()), waiting.front());
    // With one card waiting, that last card has just been set in motion, so the phase changes now
    // and onTimer1 holds back the next step until it lands.
    if (waiting.size() <= 1) enterPhase(now_.Faza == Phase::FirstDealing ? Phase::FirstDealt : Phase::SecondDealt);
}

void Belot4::enterPhase(Phase phase) {
    now_.Faza = phase;
    invalidate();
}

void Belot4::beginBidding() {
    enterPhase(Phase::Bidding);
    deal().sortForBidding();
    if (seats().deals()) restartTimer(GameTimer::Timer2);
}

void Belot4::beginPlay() {
    enterPhase(Phase::Play);
    deal().startPlay();
    traceOut(QString("ИГРА: contract %1, seat %2 leads").arg(code(deal().contract())).arg(deal().KoiENaRed().number()));
    countdown().restart();
    if (seats().deals()) restartTimer(GameTimer::Timer3);
}

}  // namespace velmora::belote
