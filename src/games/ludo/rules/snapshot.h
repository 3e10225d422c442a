#pragma once

#include <optional>
#include <span>
#include <vector>

#include "games/ludo/rules/game.h"

namespace velmora::ludo {

/// The phase of the table, with the numbers of the wire.
enum class Phase { NotStarted = 0, Playing, Ended, AwaitingGame };

/// What a user who takes over a seat, or starts to watch, is told of the game.
struct Snapshot {
    Phase Faza = Phase::NotStarted;
    /// A watcher is not told the starter, and takes seat 1 for it.
    Game game{kOwnSeat};
    /// The colour of seat 1, from 1 to 4. Only a watcher is told it here.
    std::optional<int> color_index;

    bool operator==(const Snapshot&) const = default;
};

/// The numbers that follow the names in the state for whoever takes over that seat, in his numbering.
std::vector<int> joinItems(const Snapshot& snapshot, Seat joiner);
/// The numbers that follow the names in the state for a watcher. `movep` is the pawn in the host's hand.
std::vector<int> watchItems(const Snapshot& snapshot, std::optional<Pawn> movep = std::nullopt);

/// The readers take any numbers, and answer nothing if no table can look like that.
std::optional<Snapshot> readJoinItems(std::span<const int> items);
std::optional<Snapshot> readWatchItems(std::span<const int> items);

}  // namespace velmora::ludo
