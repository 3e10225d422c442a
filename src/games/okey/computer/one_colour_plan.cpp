#include "games/okey/computer/one_colour_plan.h"

#include <algorithm>

namespace velmora::okey {
namespace {

constexpr int kMostMissing = 5;

int needed(Value tile) {
    return tile.number() == 1 ? kCopies : 1;
}

/// The tiles that the hand lacks, by how hard they are to get.
struct Missing {
    /// Either of two copies will do.
    int easy = 0;
    /// One particular tile must come.
    int hard = 0;
    /// Only an okey can stand in.
    int lost = 0;

    int total() const { return easy + hard + lost; }
};

Missing missingOf(const Situation& s, Colour colour) {
    Missing missing;
    for (int number = 1; number <= kHighestNumber; ++number) {
        const Value tile(colour, number);
        const int lacking = std::max(0, needed(tile) - s.held(tile));
        const int left = kCopies - s.held(tile) - copiesIn(s.seen, tile);
        const int obtainable = std::min(lacking, left);
        (left > lacking ? missing.easy : missing.hard) += obtainable;
        missing.lost += lacking - obtainable;
    }
    return missing;
}

bool wants(const Situation& s, Value tile, Colour colour) {
    return tile.isWild() || (tile.colour() == colour && s.held(tile) < needed(tile));
}

bool isSpare(const Situation& s, Value tile, Colour colour) {
    return !tile.isWild() && (tile.colour() != colour || s.held(tile) > needed(tile));
}

/// Every tile goes to the column of its rank.
Moves finish(const Situation& s, Colour colour) {
    Layout layout(s.rack);
    layout.raise(ofRank(colour, 1), 1);
    layout.raise(ofRank(colour, kTopRank), kTopRank);
    for (int rank = 2; rank < kTopRank; ++rank) layout.raise(ofRank(colour, rank), rank);
    for (int rank = 1; rank <= kTopRank; ++rank) layout.raise(Value::wild(), rank);
    return layout.declare(FinishWay::OneColour);
}

}  // namespace

bool colourInReach(const Situation& s, Colour colour) {
    const Missing missing = missingOf(s, colour);
    if (missing.total() > kMostMissing || missing.lost > s.okeys()) return false;
    const int distance = missing.easy + 2 * missing.hard + 3 * (missing.lost - s.okeys());
    switch (distance) {
        case 2: return s.reserve >= 5;
        case 3: return s.reserve >= 15;
        case 4: return s.reserve >= 25;
        case 5: return s.reserve >= 35;
        default: return distance < 2;
    }
}

Moves Intelect3(const Situation& s, Colour colour) {
    if (s.mustDraw()) return drawStep(s, s.offered && wants(s, *s.offered, colour));
    if (missingOf(s, colour).total() <= s.okeys()) return finish(s, colour);
    // Fifteen tiles without a spare among them would have finished.
    return {Discard{s.rack.findIf(kSlotsByColumn, [&](Value tile) { return isSpare(s, tile, colour); }).value()}};
}

}  // namespace velmora::okey
