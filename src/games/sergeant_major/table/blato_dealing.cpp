/*
 * Takes a deal from an empty table to the first trick, driven by two timers. Timer 1 sends the
 * cards out one flight at a time and then sorts them; timer 2 moves on through declaration, draw
 * and exchange. Both choose their step by now_.Faza and hold back while a card is moving.
 */
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/view/layout.h"

namespace velmora::sergeant_major {

/// A deal begins. Whoever deals has its cards at once; the others wait for them.
void Blato::InitGame(NewDeal kind) {
    clearTable();
    if (seats().deals()) {
        const Deck deck = RandCards(services().random);
        for (const Card card : deck) now_.codes.push_back(cardCode(card));
        now_.deal = match_.deal(deck);
    }
    showTitle();
    announceDeal(kind == NewDeal::Counted);
}

void Blato::clearTable() {
    // Every field but the number falls back to its default. The new number lets endMatch's
    // callbacks notice that their deal is gone.
    now_ = {.number = now_.number + 1};
    clearQueues();
    places().gather(kDeckPoint);
    countdown().endPause();
    wire().op_start = false;
    invalidate();
}

/// On the client that deals.
void Blato::dealAgain(NewDeal kind) {
    InitGame(kind);
    sendDeal();
}

void Blato::sendDeal() {
    // The declarer goes first: dealAnnounced starts a fresh deal, which would wipe any codes
    // already collected.
    wire().SendKoiENaRed(match_.KoiZapochva());
    wire().SendCards(now_.codes, kHandSize);
    countdown().restart();
}

void Blato::onTimer1() {
    if (now_.Faza == Phase::AwaitingNext && seats().Server && seats().IsReadyPlayers()) dealAgain(NewDeal::Counted);
    if (!now_.deal) return;

    if (!Move()) judgeTrick();
    MoveCard();
    if (Move()) return;

    if (now_.Faza == Phase::Dealing) {
        dealNextCard();
    } else if (now_.Faza == Phase::Dealt) {
        endDealing();
    }
}

void Blato::dealNextCard() {
    const int slot = KartaZaRazdavane(deal().KoiZapochva(), now_.cardsOut++);
    BeginMove(kDeckPoint, CardsPos(slot), slot);
    // The 52nd call deals index 51 and brings cardsOut to 52, but that card is still to land, so
    // endDealing waits for a later tick.
    if (now_.cardsOut == kDeckSize) enterPhase(Phase::Dealt);
}

void Blato::endDealing() {
    enterPhase(Phase::Sorted);
    deal().sortDealt();
    countdown().restart();
    restartTimer(GameTimer::Timer2);
}

/// One step on the way from the dealt cards to the first trick.
void Blato::onTimer2() {
    if (!now_.deal || Move()) return;
    switch (now_.Faza) {
        case Phase::Sorted: return enterPhase(Phase::TargetsShown);
        case Phase::TargetsShown: countdown().restart(); return enterPhase(Phase::DeclarationDue);
        case Phase::DeclarationDue: return askDeclarer();
        case Phase::Declaring: return takeOthersDeclaration();
        case Phase::Passed: return dealAfterPass();
        case Phase::Declared: return beginDraw();
        case Phase::Requests: return drawWhenComplete();
        case Phase::Drawn: return beginExchange();
        case Phase::OthersExchange: return takeOthersExchange();
        // Phases such as OwnExchange and DrawAlert end through the user's action, not a tick.
        default: return;
    }
}

void Blato::enterPhase(Phase phase) {
    now_.Faza = phase;
    invalidate();
}

}  // namespace velmora::sergeant_major
