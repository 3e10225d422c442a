/*
 * Plays for runs and sets: draws if a draw is due, otherwise finishes if the hand can be split,
 * and failing that discards the tile that WorstQuef names.
 */
#include "games/okey/computer/normal_plan.h"

#include "games/okey/computer/hand_search.h"
#include "games/okey/computer/usefulness.h"
#include "games/rules/first_of.h"

namespace velmora::okey {
namespace {

/// Tried first, as it doubles the penalty.
std::optional<Grouping> closeWithOkey(Values hand) {
    if (!hand.back().isWild()) return std::nullopt;
    // The hand is sorted with okeys last, so leaving out the last tile closes with an okey; a
    // second okey stays in as a wild.
    return IsFinnished(hand.first(kHandSize), Closing::Chosen);
}

std::optional<Grouping> closeWithAnyTile(Values hand) {
    return IsFinnished(hand, Closing::ToBeChosen);
}

Moves finish(const Situation& s, const Grouping& grouping) {
    Layout layout(s.rack);
    for (Slot slot : kLowerRow) {
        for (int column = 0; column < kHandSize; ++column) {
            // The slot is read again for each column: once empty it equals no value, so later
            // columns pass it by.
            if (layout.rack()[slot] == grouping.Finnish[column]) layout.raise(slot, column);
        }
    }
    return layout.declare(FinishWay::SetsAndRuns);
}

}  // namespace

Moves Intelect1(const Situation& s) {
    const std::vector<Value> hand = s.hand();
    if (s.mustDraw()) return drawStep(s, s.offered && ToGet(hand, *s.offered, s.seen));
    if (const auto grouping = firstOf(hand, closeWithOkey, closeWithAnyTile)) return finish(s, *grouping);
    return {Discard{s.rack.find(kSlotsByColumn, WorstQuef(hand, s.seen)).value()}};
}

}  // namespace velmora::okey
