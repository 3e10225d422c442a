#pragma once

#include <optional>

#include "games/bridge/rules/contract.h"

namespace velmora::bridge {

/// All that a finished deal is scored by.
struct DealResult {
    /// None when all four passed.
    std::optional<Contract> contract;
    /// The declaring side's.
    int tricks = 0;
    /// The hands as they were dealt.
    Hands NachalniKarti;

    /// Tricks over the contract; negative when it went down.
    int surplus() const { return tricks - contract.value().tricksNeeded(); }
};

// The values that rubber and duplicate share.

/// What the contracted tricks are worth undoubled.
int trickScore(Bid bid);
int overtrickScore(const Contract& contract, bool vulnerable, int overtricks);
int undertrickScore(Stake stake, bool vulnerable, int undertricks);
/// 0 below the six level.
int slamBonus(int level, bool vulnerable);
/// For making a doubled or redoubled contract.
int insultBonus(Stake stake);

}  // namespace velmora::bridge
