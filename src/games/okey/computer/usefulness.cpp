#include "games/okey/computer/usefulness.h"

#include <algorithm>

namespace velmora::okey {
namespace {

constexpr int kOkeyScore = 10000;
constexpr int kGroupScore = 100;
constexpr int kTwinPenalty = 100;

/// A count for each of the four tiles that can share a run of three with a tile.
struct Neighbours {
    int twoBelow = 0;
    int below = 0;
    int above = 0;
    int twoAbove = 0;
};

int copiesAt(Values values, Value tile, int steps) {
    const int rank = (tile.number() == 1 && steps < 0 ? kTopRank : tile.number()) + steps;
    return rank < 1 || rank > kTopRank ? 0 : copiesIn(values, ofRank(tile.colour(), rank));
}

Neighbours neighboursIn(Values values, Value tile) {
    return {copiesAt(values, tile, -2), copiesAt(values, tile, -1), copiesAt(values, tile, 1),
            copiesAt(values, tile, 2)};
}

/// The copies of each neighbour that may still come. Those of a 1 are marked down, as it can only end a run.
Neighbours supplyFor(Value tile, Values seen) {
    const Neighbours gone = neighboursIn(seen, tile);
    const int near = tile.number() == 1 ? kCopies - 1 : kCopies;
    return {(tile.number() == 2 ? 0 : kCopies) - gone.twoBelow, near - gone.below, near - gone.above,
            (tile.number() == kHighestNumber ? 0 : kCopies) - gone.twoAbove};
}

/// The runs of three, up to two, that the hand already has around the tile.
int runsHeld(const Neighbours& held) {
    const auto [twoBelow, below, above, twoAbove] = held;
    if (above > 0 && twoAbove > 0) {
        return (above > 1 && (twoAbove > 1 || below > 0)) || (below > 0 && twoBelow > 0) ? 2 : 1;
    }
    if (below > 0 && twoBelow > 0) return below > 1 && (twoBelow > 1 || above > 0) ? 2 : 1;
    if (above > 0 && below > 0) return above > 1 && below > 1 ? 2 : 1;
    return 0;
}

/// What the neighbours in hand promise, by the supply of the tiles that would complete them.
int runProspects(const Neighbours& held, const Neighbours& supply) {
    const auto chance = [](int copies) { return 10 + 10 * copies; };
    int score = 0;
    if (held.above > 0) score += chance(supply.twoAbove) + chance(supply.below);
    if (held.below > 0) score += chance(supply.twoBelow) + chance(supply.above);
    if (held.twoAbove > 0) score += chance(supply.above);
    if (held.twoBelow > 0) score += chance(supply.below);
    return score;
}

int runScore(Values hand, Value tile, Values seen) {
    const Neighbours held = neighboursIn(hand, tile);
    const Neighbours supply = supplyFor(tile, seen);
    return kGroupScore * runsHeld(held) + runProspects(held, supply) + supply.twoBelow + supply.below + supply.above +
           supply.twoAbove;
}

int setScore(Values hand, Value tile, Values seen) {
    int held = 0;
    int supply = 0;
    for (Colour colour : kColours) {
        if (colour == tile.colour()) continue;
        held += copiesIn(hand, {colour, tile.number()});
        supply += kCopies - copiesIn(seen, {colour, tile.number()});
    }
    return supply + (held > 0 ? 8 * supply : 0) + (held == 2 || held == 3 ? kGroupScore : 0);
}

}  // namespace

int FindQuef(Values hand, Value tile, Values seen) {
    if (tile.isWild()) return kOkeyScore;
    return runScore(hand, tile, seen) + setScore(hand, tile, seen) - (copiesIn(hand, tile) > 1 ? kTwinPenalty : 0);
}

Value WorstQuef(Values hand, Values seen) {
    return *std::ranges::min_element(hand, {}, [&](Value tile) { return FindQuef(hand, tile, seen); });
}

bool ToGet(Values hand, Value offered, Values seen) {
    std::vector<Value> with(hand.begin(), hand.end());
    with.push_back(offered);
    const int score = FindQuef(with, offered, seen);
    const int gain = score - FindQuef(with, WorstQuef(with, seen), seen);
    return (score >= 30 && gain > 20) || (score > kGroupScore && gain > 5);
}

}  // namespace velmora::okey
