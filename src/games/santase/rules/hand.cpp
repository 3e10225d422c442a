/*
 * Answers questions about a hand and puts it in the order that the places rely on. CheckNGCard()
 * and CheckNMCard() trust that order instead of comparing strengths, so the hand must have been
 * through SortCards() first.
 */
#include "games/santase/rules/hand.h"

#include <stdexcept>

namespace velmora::santase {

bool holds(std::span<const Card> cards, Card card) {
    return std::ranges::find(cards, card) != cards.end();
}

void SortCards(Hand& hand, Suit trumps) {
    std::ranges::sort(hand, {}, [trumps](Card card) { return ReturnSortCards(card, trumps); });
}

// Places start at 1, so the first card gives 1. A card that is not held throws.
int PuskCard(const Hand& hand, Card card) {
    const auto found = std::ranges::find(hand, card);
    if (found == hand.end()) throw std::logic_error("the hand does not hold " + toString(card));
    return static_cast<int>(found - hand.begin()) + 1;
}

int GetBrojKarti(const Hand& hand, Suit suit) {
    return static_cast<int>(std::ranges::count(hand, suit, &Card::suit));
}

std::optional<Card> CheckNGCard(const Hand& hand, Suit suit) {
    // Searched from the back, where the first card of the suit is its strongest; an empty suit
    // gives nothing.
    const auto found = std::ranges::find(hand.rbegin(), hand.rend(), suit, &Card::suit);
    return found == hand.rend() ? std::nullopt : std::optional(*found);
}

std::optional<Card> CheckNMCard(const Hand& hand, Suit suit) {
    const auto found = std::ranges::find(hand, suit, &Card::suit);
    return found == hand.end() ? std::nullopt : std::optional(*found);
}

}  // namespace velmora::santase
