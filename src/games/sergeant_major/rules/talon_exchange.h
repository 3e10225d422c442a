#pragma once

#include <vector>

#include "games/sergeant_major/rules/cards.h"

namespace velmora::sergeant_major {

/// A card that the declarer puts into the talon, and the one that he takes for it.
struct Swap {
    Card put;
    Card taken;

    bool operator==(const Swap&) const = default;
};

/// The two cards trade slots. False, and nothing changes, unless the hand holds the one and the talon the other.
bool applySwap(Hand& hand, Talon& talon, Swap swap);

/// The fewest swaps that turn the talon as it was into the talon as it is. Only these go over the wire.
std::vector<Swap> netSwaps(const Talon& before, const Talon& now);

}  // namespace velmora::sergeant_major
