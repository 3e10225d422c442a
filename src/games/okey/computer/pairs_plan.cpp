#include "games/okey/computer/pairs_plan.h"

#include "games/rules/first_of.h"

namespace velmora::okey {
namespace {

constexpr int kPairsToFinish = kHandSize / 2;
constexpr int kFewestPairs = 3;

Moves finish(const Situation& s) {
    Layout layout(s.rack);
    int column = 0;
    for (Value pair : s.pairs()) {
        layout.raise(pair, column++);
        layout.raise(pair, column++);
    }
    // The okeys have the left halves of the last pairs, and single tiles the right, as far as real pairs leave room.
    for (Slot slot : kLowerRow) {
        if (!layout.rack().holds(slot)) continue;
        const int half = layout.rack()[slot]->isWild() ? 0 : 1;
        for (int pair = kPairsToFinish - s.okeys(); pair < kPairsToFinish; ++pair) {
            if (layout.raise(slot, 2 * pair + half)) break;
        }
    }
    return layout.declare(FinishWay::Pairs);
}

/// A tile whose twin is gone. Of two in one column, the smaller.
std::optional<Slot> deadTile(const Situation& s) {
    for (int column = 0; column < kColumns; ++column) {
        const std::array both{upper(column), lower(column)};
        for (Value gone : s.seen) {
            const std::optional<Slot> slot = s.rack.find(both, gone);
            if (slot && !gone.isWild()) return slot;
        }
    }
    return std::nullopt;
}

std::optional<Slot> singleTile(const Situation& s) {
    return s.rack.findIf(kSlotsByRow, [&](Value tile) { return !tile.isWild() && s.held(tile) == 1; });
}

}  // namespace

bool pairsInReach(const Situation& s) {
    const int pairs = static_cast<int>(s.pairs().size());
    if (pairs < kFewestPairs) return false;
    const int strength = 2 * pairs + 3 * s.okeys();
    switch (strength) {
        case 9: return s.reserve >= 39;
        case 10: return s.reserve >= 30;
        case 11: return s.reserve >= 20;
        case 12: return s.reserve >= 5;
        default: return strength > 12;
    }
}

Moves Intelect2(const Situation& s) {
    if (s.mustDraw()) return drawStep(s, s.offered && (s.offered->isWild() || s.held(*s.offered) > 0));
    if (std::ssize(s.pairs()) + s.okeys() >= kPairsToFinish) return finish(s);
    // Fifteen tiles without a single among them would have finished.
    return {Discard{firstOf(s, deadTile, singleTile).value()}};
}

}  // namespace velmora::okey
