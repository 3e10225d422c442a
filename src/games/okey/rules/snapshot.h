#pragma once

#include <optional>
#include <span>
#include <vector>

#include "games/okey/rules/match.h"

namespace velmora::okey {

/// The phase of the table, with the numbers of the wire.
enum class Phase { NotDealt = 0, Playing, Ended, AwaitingDeal };

/// What a user who takes over a seat, or starts to watch, is told of the game.
struct Snapshot {
    Phase Faza = Phase::NotDealt;
    /// There is one in every phase but the first.
    std::optional<Deal> deal;
    ScoreRow Points;
};

/// The numbers that follow the names in the state for whoever takes over that seat, in his numbering.
std::vector<int> joinItems(const Snapshot& snapshot, Seat joiner);
/// The numbers that follow the names in the state for a watcher.
std::vector<int> watchItems(const Snapshot& snapshot);

/// The readers take any numbers, and answer nothing if no table can look like that. Missing ones read as 0.
std::optional<Snapshot> readJoinItems(std::span<const int> items);
std::optional<Snapshot> readWatchItems(std::span<const int> items);

}  // namespace velmora::okey
