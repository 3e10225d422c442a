#pragma once

#include <optional>
#include <vector>

#include "games/bridge/rules/scoring.h"
#include "games/bridge/rules/zone.h"

namespace velmora::bridge {

struct RubberRow {
    PerSide<int> points;
    /// What the points are for: see rubber_line.h.
    int code = 0;

    bool operator==(const RubberRow&) const = default;
};

/// The score sheet of a rubber.
struct RubberSheet {
    /// The rows below the line: contracts made, and the lines under games.
    std::vector<RubberRow> UnderResult;
    /// The rows above the line: bonuses and penalties.
    std::vector<RubberRow> UpResult;

    PerSide<int> totals() const;
    /// What the side has towards the game in progress.
    int partScore(Side side) const;
    std::optional<Side> winnerOfLastGame() const;

    /// Writes the rows of a deal that was played in that zone. Answers the side that won a game by it, if one did.
    std::optional<Side> PisaneRubber(const DealResult& deal, Zone zone);

    bool operator==(const RubberSheet&) const = default;
};

}  // namespace velmora::bridge
