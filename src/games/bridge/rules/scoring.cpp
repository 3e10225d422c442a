/*
 * Turns a bid, a stake and a trick count into points by plain arithmetic, without keeping state.
 * Each function gives one part of a score, and combining them is left to the caller.
 */
#include "games/bridge/rules/scoring.h"

#include <algorithm>

namespace velmora::bridge {
namespace {

int trickValue(Denomination denomination) {
    return isMinor(denomination) ? 20 : 30;
}

// Gives 1 for Plain too, so callers deal with that stake before multiplying.
int redoubling(Stake stake) {
    return stake == Stake::Redoubled ? 2 : 1;
}

}  // namespace

int trickScore(Bid bid) {
    // The extra 10 counts once, not per trick: 3 No Trump is 3 * 30 + 10 = 100.
    return bid.level * trickValue(bid.denomination) + (bid.denomination == Denomination::NoTrump ? 10 : 0);
}

int overtrickScore(const Contract& contract, bool vulnerable, int overtricks) {
    if (contract.stake == Stake::Plain) return overtricks * trickValue(contract.bid.denomination);
    return overtricks * (vulnerable ? 200 : 100) * redoubling(contract.stake);
}

// When doubled, undertricks must be at least 1, since 0 would give -100.
int undertrickScore(Stake stake, bool vulnerable, int undertricks) {
    if (stake == Stake::Plain) return undertricks * (vulnerable ? 100 : 50);
    // Not vulnerable, the first three cost 100, 200 and 200, and only the later ones 300.
    const int doubled =
        vulnerable ? 300 * undertricks - 100 : std::max(200 * undertricks - 100, 300 * undertricks - 400);
    return doubled * redoubling(stake);
}

int slamBonus(int level, bool vulnerable) {
    if (level == 7) return vulnerable ? 1500 : 1000;
    if (level == 6) return vulnerable ? 750 : 500;
    return 0;
}

int insultBonus(Stake stake) {
    return stake == Stake::Plain ? 0 : 50 * redoubling(stake);
}

}  // namespace velmora::bridge
