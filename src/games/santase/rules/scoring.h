#pragma once

#include "games/santase/rules/position.h"

namespace velmora::santase {

/// The game points that win a match.
inline constexpr int kMatchPoints = 11;
/// The most that a deal is worth.
inline constexpr int kMostGamePoints = 3;
/// The most game points that a match can end with.
inline constexpr int kHighestTotal = kMatchPoints - 1 + kMostGamePoints;

/// How a match stands.
struct Score {
    PerPlayer<int> m_rez;   ///< The deal points.
    PerPlayer<int> m_orez;  ///< The game points.
};

/// What each seat gains by a finished deal.
PerPlayer<int> gamePoints(const Position& end);

constexpr bool matchOver(const PerPlayer<int>& m_orez) {
    return std::ranges::max(m_orez) >= kMatchPoints;
}

}  // namespace velmora::santase
