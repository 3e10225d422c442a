/*
 * Decides whether a rack, read as it is laid out, is a finished hand and in which way. Finnished
 * takes the closing tile out of a copy of the rack and tests the two rows for one colour, then
 * pairs, then sets and runs. Group does the last test by recursion: it skips empty slots, takes
 * one set or run off the front and asks itself about the rest.
 */
#include "games/okey/rules/finishing.h"

#include <algorithm>

namespace velmora::okey {
namespace {

using Cells = std::span<const std::optional<Value>>;

constexpr int kShortestGroup = 3;
constexpr int kRising = 1;
constexpr int kFalling = -1;

bool holdsTile(const std::optional<Value>& cell) {
    return cell.has_value();
}

bool isWild(const std::optional<Value>& cell) {
    return cell && cell->isWild();
}

bool beginsWithTiles(Cells row, int count) {
    return std::ssize(row) >= count && std::ranges::all_of(row.first(count), holdsTile);
}

bool beginsWithSet(Cells row, int size) {
    if (!beginsWithTiles(row, size)) return false;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < i; ++j) {
            if (isWild(row[i]) || isWild(row[j])) continue;
            if (row[i]->number() != row[j]->number() || row[i] == row[j]) return false;
        }
    }
    return true;
}

/// How far the row follows the run that starts at that rank.
int runLength(Cells row, Colour colour, int rank, int direction) {
    int length = 0;
    // kTopRank stands for the 1 after the highest number, so a run may end 12, 13, 1 but not go on
    // to 2. An empty slot ends it too.
    for (; length < std::ssize(row) && rank >= 1 && rank <= kTopRank; ++length, rank += direction) {
        if (!isWild(row[length]) && row[length] != ofRank(colour, rank)) break;
    }
    return length;
}

bool splitsAfterRun(Cells row, int longest) {
    // The longest run is not always the right one: 3, 4, 5, 6 of one colour before two 6s of other
    // colours splits only as 3, 4, 5 and a set of 6s.
    for (int length = kShortestGroup; length <= longest; ++length) {
        if (Group(row.subspan(length))) return true;
    }
    return false;
}

bool splitsAsRun(Cells row) {
    const int wilds = !isWild(row[0]) ? 0 : !isWild(row[1]) ? 1 : 2;
    // Group has made sure of three tiles, and a hand has at most two wilds, so the anchor is a
    // plain tile.
    const Value anchor = *row[wilds];
    if (anchor.number() == 1 && wilds > 0) return false;
    // Wild, 7 is tried as 6, 7 rising and as 8, 7 falling. Wild, wild, 2 would rise from rank 0,
    // for which runLength gives 0, but it falls as 4, 3, 2.
    const int top = anchor.number() == 1 ? kTopRank : anchor.number() + wilds;
    return splitsAfterRun(row, runLength(row, anchor.colour(), anchor.number() - wilds, kRising)) ||
           splitsAfterRun(row, runLength(row, anchor.colour(), top, kFalling));
}

/// 1 to 13 and the other 1, either way round, in adjacent slots.
bool isOneColour(Cells row) {
    const Cells run = row.subspan(std::ranges::find_if(row, holdsTile) - row.begin());
    return std::ranges::any_of(kColours, [&](Colour colour) {
        return runLength(run, colour, 1, kRising) == kHandSize ||
               runLength(run, colour, kTopRank, kFalling) == kHandSize;
    });
}

// A wild matches even an empty slot. When Finnished compares the rows, fourteen tiles leave either
// no wild or both facing empty slots, and two wilds are a pair themselves.
bool match(const std::optional<Value>& one, const std::optional<Value>& other) {
    return one == other || isWild(one) || isWild(other);
}

bool isPairs(Cells row) {
    if (row.empty()) return true;
    if (!row[0]) return isPairs(row.subspan(1));
    return beginsWithTiles(row, 2) && match(row[0], row[1]) && isPairs(row.subspan(2));
}

}  // namespace

bool Group(Cells row) {
    if (row.empty()) return true;
    if (!row[0]) return Group(row.subspan(1));
    if (!beginsWithTiles(row, kShortestGroup)) return false;
    if (!beginsWithSet(row, kShortestGroup)) return splitsAsRun(row);
    // Three tiles are tried before four, as the fourth may belong to the next group: in 7, 7, 7,
    // wild, 5, 6 the wild is a 4. Four 7s alone fail here, leaving a single 7, and pass below.
    if (Group(row.subspan(kShortestGroup))) return true;
    if (beginsWithSet(row, 4)) return Group(row.subspan(4));
    // Two wilds in front say nothing yet about the kind of group.
    return isWild(row[0]) && isWild(row[1]) && splitsAsRun(row);
}

std::optional<FinishWay> Finnished(const Rack& rack, Slot closing, Tile indicator) {
    ValueRack values = valuesOf(rack, indicator);
    values[closing].reset();
    if (values.count() != kHandSize) return std::nullopt;

    const Cells top = values.row(Row::Upper);
    const Cells bottom = values.row(Row::Lower);
    // Tested first because a full colour also splits as one long run, which Group would accept as
    // the cheaper SetsAndRuns.
    if (isOneColour(top) || isOneColour(bottom)) return FinishWay::OneColour;
    if ((isPairs(top) && isPairs(bottom)) || std::ranges::equal(top, bottom, match)) return FinishWay::Pairs;
    if (Group(top) && Group(bottom)) return FinishWay::SetsAndRuns;
    return std::nullopt;
}

}  // namespace velmora::okey
