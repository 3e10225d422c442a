/*
 * Ranks a card by its place in the order that the contract gives its suit, then settles both
 * tricks and points by that place.
 */
#include "games/belote/rules/contract.h"

#include <algorithm>

namespace velmora::belote {

int strength(Card card, Contract contract) {
    const RankOrder& order = rankOrder(card.suit, contract);
    return static_cast<int>(std::ranges::find(order, card.rank) - order.begin()) + 1;
}

bool beats(Card card, Card best, Contract contract) {
    if (card.suit != best.suit) return card.suit == trumpSuit(contract);
    return strength(card, contract) > strength(best, contract);
}

int cardPoints(Card card, Contract contract) {
    // Both tables are indexed by strength, so they follow kPlainOrder and kTrumpOrder: a trump
    // nine has strength 7 and earns 14.
    constexpr std::array kPlainPoints{0, 0, 0, 2, 3, 4, 10, 11};
    constexpr std::array kTrumpPoints{0, 0, 3, 4, 10, 11, 14, 20};
    const auto& points = ranksAsTrumps(card.suit, contract) ? kTrumpPoints : kPlainPoints;
    return points.at(strength(card, contract) - 1) * (contract == Contract::NoTrumps ? 2 : 1);
}

}  // namespace velmora::belote
