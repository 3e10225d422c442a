/*
 * Boils a hand down to the points, suit lengths and aces that the bidding rules compare.
 */
#include "games/bridge/computer/bidding/hand_values.h"

#include <algorithm>
#include <iterator>

namespace velmora::bridge::bidding {

std::vector<Suit> HandValues::longestSuits() const {
    const int most = std::ranges::max(Broi);
    std::vector<Suit> suits;
    // Equal lengths keep the order of kSuits, and the result is never empty, so callers may take
    // front().
    std::ranges::copy_if(kSuits, std::back_inserter(suits), [&](Suit suit) { return Broi[suit] == most; });
    return suits;
}

HandValues valuesOf(const Hand& hand) {
    HandValues values;
    values.Points = highCardPoints(hand);
    for (Card card : hand) {
        ++values.Broi[card.suit];
        values.BroiTo4ki[card.suit] += highCardPoints(card);
        if (card.rank == Rank::Ace) ++values.BroiAsa;
    }
    return values;
}

}  // namespace velmora::bridge::bidding
