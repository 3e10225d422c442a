#pragma once

#include "core/seat.h"

namespace velmora::okey {

inline constexpr int kPlayers = 4;

template <class T>
using PerPlayer = PerSeat<T, kPlayers>;

/// The same values as the client at `viewer` numbers the seats.
template <class T>
PerPlayer<T> seenFrom(const PerPlayer<T>& values, Seat viewer) {
    PerPlayer<T> turned;
    for (Seat seat : allSeats(kPlayers)) turned[seat.seenFrom(viewer, kPlayers)] = values[seat];
    return turned;
}

}  // namespace velmora::okey
