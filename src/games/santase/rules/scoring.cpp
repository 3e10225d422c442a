/*
 * Works out the game points of a finished deal, judging each seat separately by the same checks.
 */
#include "games/santase/rules/scoring.h"

namespace velmora::santase {
namespace {

constexpr int kHalfWay = kWinningPoints / 2;

int gainOf(const Position& end, Seat seat) {
    const Seat other = opponentOf(seat);
    if (end.m_rez[other] >= kWinningPoints) return 0;
    // Whoever closes must make 66.
    if (end.close == other) return kMostGamePoints;
    if (end.m_rez[seat] < kWinningPoints) return 0;

    if (end.kapo[other]) return kMostGamePoints;
    // With 66 or more, the seat gains 2 against 32 points and 1 against 33.
    return end.m_rez[other] < kHalfWay ? 2 : 1;
}

}  // namespace

PerPlayer<int> gamePoints(const Position& end) {
    return {{gainOf(end, kOwnSeat), gainOf(end, kOtherSeat)}};
}

}  // namespace velmora::santase
