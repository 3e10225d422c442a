#pragma once

#include <vector>

#include "games/bridge/rules/hand.h"

namespace velmora::bridge::bidding {

/// All that the bidder looks at in its own cards.
struct HandValues {
    /// High-card points.
    int Points = 0;
    /// The length of each suit.
    PerSuit<int> Broi;
    /// The high-card points in each suit.
    PerSuit<int> BroiTo4ki;
    /// The number of aces.
    int BroiAsa = 0;

    bool hasPoints(int least, int most) const { return Points >= least && Points <= most; }

    /// The suits than which none is longer, lowest first.
    std::vector<Suit> longestSuits() const;
};

HandValues valuesOf(const Hand& hand);

}  // namespace velmora::bridge::bidding
