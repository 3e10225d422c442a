#pragma once

#include <optional>

#include "games/bridge/rules/contract.h"

/// The codes that say what a row of the rubber sheet is for. They travel with the row.
namespace velmora::bridge::rubber_line {

/// The line drawn under a game.
inline constexpr int kGame = -1;

inline constexpr int kRubberBonus = 10;
/// The slams have one more when vulnerable.
inline constexpr int kSmallSlam = 20;
inline constexpr int kGrandSlam = 30;
inline constexpr int kMadeDoubled = 40;
inline constexpr int kMadeRedoubled = 50;
inline constexpr int kHonours = 60;

/// Below the line.
struct MadeContract {
    Bid bid;
    Stake stake = Stake::Plain;

    int code() const;
    static std::optional<MadeContract> fromCode(int code);
};

/// Above the line.
struct OddTricks {
    /// Overtricks, or undertricks when negative.
    int surplus = 0;
    Stake stake = Stake::Plain;
    bool vulnerable = false;

    int code() const;
    static std::optional<OddTricks> fromCode(int code);
};

}  // namespace velmora::bridge::rubber_line
