#include "games/okey/computer/hand_search.h"

#include <algorithm>

namespace velmora::okey {
namespace {

constexpr Value kWild = Value::wild();
constexpr int kShortestGroup = 3;
constexpr int kLongestRun = 5;

using Meld = std::vector<Value>;

/// The tiles that join one tile in a run, from that number upwards, with a wild for each that is lacking. Two okeys
/// always go into a run of three together.
Meld companions(Value first, int count, Values tiles) {
    const bool spendsBothOkeys = count == kShortestGroup - 1 && copiesIn(tiles, kWild) == kCopies;
    Meld meld;
    for (int step = 0; step < count; ++step) {
        const Value next(first.colour(), first.number() + step);
        meld.push_back(!spendsBothOkeys && copiesIn(tiles, next) > 0 ? next : kWild);
    }
    return meld;
}

/// The run of that length upwards from `lowest`. Only a wild can follow its 13: a real 1 is smaller, and has had its
/// turn.
Meld runFrom(Value lowest, int length, Values tiles) {
    Meld run = companions({lowest.colour(), lowest.number() + 1}, length - 1, tiles);
    run.insert(run.begin(), lowest);
    // Nothing may follow the top 1, so the wilds of a run that would pass it go in front.
    if (lowest.number() + length - 1 > kTopRank) std::ranges::stable_partition(run, &Value::isWild);
    return run;
}

/// The run of that length that ends 13, 1.
Meld runEndingIn(Value one, int length, Values tiles) {
    Meld run = companions({one.colour(), kTopRank - length + 1}, length - 1, tiles);
    run.push_back(one);
    return run;
}

std::vector<Meld> setsWith(Value tile, Values tiles) {
    Meld all{tile};
    for (Colour colour : kColours) {
        const Value other(colour, tile.number());
        if (other != tile && copiesIn(tiles, other) > 0) all.push_back(other);
    }
    const bool everyColour = all.size() == kColours.size();
    all.resize(kColours.size(), kWild);

    std::vector<Meld> sets{all, {tile, all[1], all[2]}};
    if (everyColour) sets.insert(sets.end(), {{tile, all[2], all[3]}, {tile, all[1], all[3]}});
    return sets;
}

/// The groups to try for the smallest tile, in order. Some may need more wilds than there are.
std::vector<Meld> trials(Values tiles) {
    const Value smallest = tiles.front();
    std::vector<Meld> melds;
    for (int length = kLongestRun; length >= kShortestGroup; --length) {
        melds.push_back(runFrom(smallest, length, tiles));
    }
    if (smallest.number() == 1) {
        for (int length = kLongestRun; length >= kShortestGroup; --length) {
            melds.push_back(runEndingIn(smallest, length, tiles));
        }
    }
    for (Meld& set : setsWith(smallest, tiles)) melds.push_back(std::move(set));
    return melds;
}

std::vector<Value> without(Values tiles, const Meld& meld) {
    std::vector<Value> rest(tiles.begin(), tiles.end());
    for (Value member : meld) rest.erase(std::ranges::find(rest, member));
    return rest;
}

std::optional<Grouping> groupSmallest(Values tiles, Closing closing) {
    for (const Meld& meld : trials(tiles)) {
        if (copiesIn(meld, kWild) > copiesIn(tiles, kWild)) continue;
        if (auto found = IsFinnished(without(tiles, meld), closing)) {
            found->Finnish.insert(found->Finnish.begin(), meld.begin(), meld.end());
            return found;
        }
    }
    return std::nullopt;
}

std::optional<Grouping> closeWithSmallest(Values tiles) {
    auto found = IsFinnished(tiles.subspan(1), Closing::Chosen);
    if (found) found->closing = tiles.front();
    return found;
}

}  // namespace

std::optional<Grouping> IsFinnished(Values sorted, Closing closing) {
    if (sorted.empty()) return closing == Closing::Chosen ? std::optional(Grouping{}) : std::nullopt;
    if (sorted.size() >= kShortestGroup) {
        if (auto found = groupSmallest(sorted, closing)) return found;
    }
    return closing == Closing::ToBeChosen ? closeWithSmallest(sorted) : std::nullopt;
}

}  // namespace velmora::okey
