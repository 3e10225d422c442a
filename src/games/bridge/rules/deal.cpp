/*
 * Takes a deal from the auction through the tricks to its result. startPlay waits for a settled
 * auction, playCard moves one card from a hand to the trick, and Viziatka starts the next trick
 * once one is complete.
 */
#include "games/bridge/rules/deal.h"

#include <algorithm>

namespace velmora::bridge {

// One copy of the cards is played from; the other stays whole for the result.
Deal::Deal(const Hands& dealt, Seat dealer) : now_{dealer, dealt, dealt, Auction(dealer), false, {dealer, {}}, {}} {}

void Deal::SortCards() {
    // From here on the order is frozen, as playCard reports a card by its place in the hand.
    if (now_.playStarted) return;
    for (Hand& cards : now_.hands) std::ranges::sort(cards);
}

void Deal::startPlay() {
    if (now_.playStarted || !now_.auction.settled()) return;
    now_.playStarted = true;
    now_.trick.KoiPuskaParvi = contract().openingLeader();
}

Seat Deal::KoiENaRed() const {
    const Trick& trick = now_.trick;
    // On a complete trick this is its winner, who leads the next.
    return trick.complete() ? trick.Strelka(trumps()) : trick.seatAt(static_cast<int>(trick.cards.size()));
}

int Deal::tricksOf(Side side) const {
    return static_cast<int>(std::ranges::count(now_.hand1, side));
}

std::vector<Card> Deal::legalCards() const {
    if (!awaitsCard()) return {};
    return full_pack::legalCards(cardsOf(KoiENaRed()), now_.trick.cards);
}

bool Deal::ProverkaCursor(Seat player, Card card) const {
    return holds(legalCards(), card) && contract().playerOf(KoiENaRed()) == player;
}

std::optional<Card> Deal::forcedCard() const {
    const auto cards = legalCards();
    return cards.size() == 1 ? std::optional(cards.front()) : std::nullopt;
}

std::optional<PlayedCard> Deal::playCard(Card card) {
    // This comes before the legality check, because an exchange of declarer and dummy changes the
    // seat on turn and so the hand searched.
    learnDeclarerFromLead(card);
    if (!holds(legalCards(), card)) return std::nullopt;
    const Seat seat = KoiENaRed();
    Hand& cards = now_.hands[seat];
    const auto at = std::ranges::find(cards, card);
    const PlayedCard played{seat, card, static_cast<int>(at - cards.begin()) + 1};
    cards.erase(at);
    now_.trick.cards.push_back(card);
    // The card is already in the trick, so KoiENaRed now names the winner.
    if (now_.trick.complete()) now_.hand1.push_back(sideOf(KoiENaRed()));
    return played;
}

// A watcher who missed the early bids may have taken the dummy for the declarer, and so the wrong defender to lead.
void Deal::learnDeclarerFromLead(Card lead) {
    if (!now_.playStarted || dummyShown() || !now_.auction.declarerInDoubt()) return;
    if (!holds(cardsOf(partnerOf(KoiENaRed())), lead)) return;
    now_.auction.exchangeDeclarerAndDummy();
    now_.trick.KoiPuskaParvi = contract().openingLeader();
}

void Deal::Viziatka() {
    if (now_.trick.complete()) now_.trick = {KoiENaRed(), {}};
}

DealResult Deal::result() const {
    // A passed-out deal has no contract and counts 0 tricks.
    const auto& contract = now_.auction.contract();
    return {contract, contract ? tricksOf(contract->side()) : 0, now_.NachalniKarti};
}

}  // namespace velmora::bridge
