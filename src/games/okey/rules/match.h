#pragma once

#include <vector>

#include "games/okey/rules/deal.h"

namespace velmora::okey {

inline constexpr int kStartingPoints = 20;
inline constexpr int kMostScoreRows = 50;

using ScoreRow = PerPlayer<int>;

/// What a deal that ended in that way costs each loser.
constexpr int penalty(FinishWay way, bool closedWithOkey) {
    switch (way) {
        case FinishWay::SetsAndRuns: return closedWithOkey ? 4 : 2;
        case FinishWay::Pairs: return closedWithOkey ? 12 : 8;
        case FinishWay::OneColour: return closedWithOkey ? 20 : 16;
        case FinishWay::StacksExhausted: return 1;
        case FinishWay::Unknown: break;
    }
    return 0;
}

/// Where the dearest finish leaves a seat that had one point.
inline constexpr int kFewestPoints = 1 - penalty(FinishWay::OneColour, true);

/// The points of a match, which count down until a seat has none left.
class Match {
public:
    Match() { points_.fill(kStartingPoints); }
    /// Goes on from those points, without the score rows that led to them.
    explicit Match(const ScoreRow& points) : points_(points) {}

    const ScoreRow& Points() const { return points_; }
    /// The rows of the score table.
    const std::vector<ScoreRow>& rez() const { return rows_; }

    /// Puts the points right. The score rows stay.
    void setPoints(const ScoreRow& points) { points_ = points; }
    /// The other seats lose a point, unless they are down to two. Adds a score row.
    void scoreShow(Seat shower);
    /// Takes the penalty of a deal that has just ended.
    void scoreDeal(const Deal& deal);
    /// Adds the score row of the deal just scored. The last deal of a match gets none.
    void recordDeal();

    bool over() const;
    /// The seat's place, from 1.
    int GetPlayerPosition(Seat seat) const;
    /// The seats in first place.
    std::vector<Seat> winners() const;

    bool operator==(const Match&) const = default;

private:
    void addRow();

    ScoreRow points_;
    std::vector<ScoreRow> rows_;
};

}  // namespace velmora::okey
