/*
 * Narrows the shared seat types to two players, where the next seat is the opponent.
 */
#pragma once

#include "core/seat.h"

namespace velmora::santase {

inline constexpr int kPlayers = 2;
inline constexpr Seat kOtherSeat{2};

template <class T>
using PerPlayer = PerSeat<T, kPlayers>;

constexpr Seat opponentOf(Seat seat) {
    return seat.next(kPlayers);
}

}  // namespace velmora::santase
