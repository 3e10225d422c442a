/*
 * Runs a deal from the clearing of the last one to the start of play. dealCards() settles the deal
 * by the rules at once and then queues one flight per dealt card. onTimer1() lands these one by
 * one, and once the queue is empty it starts the play or, later on, has the trick judged.
 */
#include "games/santase/table/santase.h"
#include "games/santase/view/layout.h"

namespace velmora::santase {
namespace {

/// The order of the dealing: three cards at a time, to the starter first.
std::vector<Flight> KartaZaRazdavane(const Position& dealt) {
    constexpr int kPacket = 3;
    std::vector<Flight> flights;
    // With hands of six, places 1 to 3 go to the starter, then 1 to 3 to his opponent, then 4 to 6
    // to each in the same order: twelve flights.
    for (int first = 1; first <= kHandSize; first += kPacket) {
        for (const Seat seat : {dealt.KoiZapochva, opponentOf(dealt.KoiZapochva)}) {
            for (int place = first; place < first + kPacket; ++place) {
                flights.push_back({dealt.hands[seat].at(place - 1), kTalonSlot, handSlot(seat, place)});
            }
        }
    }
    return flights;
}

}  // namespace

/// A deal begins. Whoever deals has its cards at once; the others wait for them.
void Santase::InitGame() {
    now_ = {};
    places().gather(CardsPos(kTalonSlot));
    wire().op_start = false;
    // The lead alternates from deal to deal. This comes before dealCards(), which builds the deal
    // and its flights from it.
    KoiZapochva_ = opponentOf(KoiZapochva_);
    if (seats().deals()) dealCards(RandCards(services().random));
    showGameTitle();
    announceDeal();
}

/// Online, a match is over for good only when the next one is dealt.
void Santase::nextDeal() {
    if (!matchOver(m_orez_)) return InitGame();
    InitNewGame();
    requestRatings();
}

void Santase::dealCards(const Deck& deck) {
    now_.codes = deckCodes(deck);
    now_.deal.emplace(deck, KoiZapochva_);
    for (const Flight& flight : KartaZaRazdavane(position())) fly(flight);
    countdown().restart();
}

void Santase::sendDeal() {
    // The starter goes first: on the receiving side its announcement runs nextDeal(), which
    // empties now_ and with it any codes already collected.
    wire().SendKoiENaRed(KoiZapochva_);
    wire().SendCards(now_.codes, kHandSize);
}

void Santase::onTimer1() {
    dealWhenAllAreReady();
    if (MoveCard()) {
        // The landed flight has stayed at the front until now, so it must go before launchFlight()
        // takes the next.
        now_.flights.pop_front();
        launchFlight();
    }
    if (!now_.deal || now_.endgame || !now_.flights.empty()) return;
    position().Faza == Phase::Dealing ? beginPlay() : judgeTrick();
}

void Santase::dealWhenAllAreReady() {
    if (!seats().Server || stage() != DealStage::AwaitingNext || !seats().IsReadyPlayers()) return;
    seats().PG[kOwnSeat] = false;
    nextDeal();
    if (seats().hasAudience()) sendDeal();
}

void Santase::beginPlay() {
    deal().startPlay();
    const Position& dealt = position();
    traceDeal(QString("%1 holds %2; the trump card is %3; %4 leads")
                  .arg(nameOf(kOwnSeat), cardsText(dealt.hands[kOwnSeat]), cardsText({&dealt.faceUp.value(), 1}),
                       nameOf(dealt.KoiPuskaParvi)));
    countdown().restart();
    restartTimer(GameTimer::Timer3);
    invalidate();
}

void Santase::fly(const Flight& flight) {
    now_.flights.push_back(flight);
    // Only a flight that finds the queue empty starts at once; launching for a later one would
    // begin the front flight anew in mid-air.
    if (now_.flights.size() == 1) launchFlight();
}

void Santase::launchFlight() {
    if (now_.flights.empty()) return;
    const Flight& flight = now_.flights.front();
    BeginMove(CardsPos(flight.from), CardsPos(flight.to), flight.to);
}

}  // namespace velmora::santase
