#pragma once

#include <array>

#include "core/seat.h"

namespace velmora::sergeant_major {

inline constexpr int kPlayers = 3;

template <class T>
using PerPlayer = PerSeat<T, kPlayers>;

/// Each seat's tricks less its target, for a deal or summed over a match.
using Results = PerPlayer<int>;

constexpr Seat after(Seat seat, int steps = 1) {
    return seat.next(kPlayers, steps);
}

/// The three seats in the order of play.
constexpr std::array<Seat, kPlayers> inTurnFrom(Seat first) {
    return {first, after(first), after(first, 2)};
}

/// The tricks that each seat must take: 8 for the declarer, 3 for the next seat, 5 for the last.
constexpr PerPlayer<int> limithand(Seat declarer) {
    PerPlayer<int> targets;
    targets[declarer] = 8;
    targets[after(declarer)] = 3;
    targets[after(declarer, 2)] = 5;
    return targets;
}

/// For numbers from outside: whether one seat can end a deal with this result.
constexpr bool isDealResult(int result) {
    return result >= -8 && result <= 13;
}

}  // namespace velmora::sergeant_major
