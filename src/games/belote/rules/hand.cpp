/*
 * Finds cards in a hand and orders it, with the card codes as sorting keys.
 */
#include "games/belote/rules/hand.h"

#include <algorithm>

#include "games/belote/rules/card_codes.h"

namespace velmora::belote {

bool holds(std::span<const Card> cards, Card card) {
    return std::ranges::find(cards, card) != cards.end();
}

std::optional<int> PuskCard(Card card, const Hand& hand) {
    const auto found = std::ranges::find(hand, card);
    if (found == hand.end()) return std::nullopt;
    return static_cast<int>(found - hand.begin()) + 1;
}

void SortCards(Hand& hand) {
    // The bound at hand.end() lets a hand of fewer than five cards be sorted whole. Later cards
    // stay where they are.
    std::ranges::sort(hand.begin(), std::ranges::next(hand.begin(), kFirstDealing, hand.end()), {}, naturalCode);
}

void SortCards(Hand& hand, Contract contract) {
    std::ranges::sort(hand, {}, [contract](Card card) { return contractCode(card, contract); });
}

std::span<const Card> cardsOfSuit(const Hand& hand, Suit suit) {
    const auto ofSuit = [suit](Card card) { return card.suit == suit; };
    // The span ends at the first card of another suit, so the suit must lie together. A suit that
    // is not held gives an empty span.
    const auto first = std::find_if(hand.begin(), hand.end(), ofSuit);
    return {std::to_address(first), std::to_address(std::find_if_not(first, hand.end(), ofSuit))};
}

}  // namespace velmora::belote
