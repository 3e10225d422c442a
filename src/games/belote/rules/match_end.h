#pragma once

#include "games/belote/rules/sides.h"

namespace velmora::belote {

inline constexpr int kMatchTarget = 151;

enum class MatchState {
    /// Nobody has reached the target.
    Open,
    /// The target is reached, but no match ends on a capot: there is one more deal.
    ProlongedByCapot,
    /// The target is reached with equal totals: there is one more deal.
    ProlongedByTie,
    Won,
    Lost,
};

/// Where the match stands for seats 1 and 3, given the totals after a deal and whether that deal was a capot.
constexpr MatchState matchState(PerSide<int> totals, bool capot) {
    if (totals.us < kMatchTarget && totals.them < kMatchTarget) return MatchState::Open;
    if (capot) return MatchState::ProlongedByCapot;
    if (totals.us == totals.them) return MatchState::ProlongedByTie;
    return totals.us > totals.them ? MatchState::Won : MatchState::Lost;
}

}  // namespace velmora::belote
