#pragma once

#include <algorithm>

#include "core/seat.h"

namespace velmora {

/// A seat's place in the standings, from 1. Seats that are level share the better place.
template <class T, int N, class Better>
constexpr int placeOf(Seat seat, const PerSeat<T, N>& results, Better better) {
    const auto ahead = std::ranges::count_if(results, [&](const T& other) { return better(other, results[seat]); });
    return 1 + static_cast<int>(ahead);
}

}  // namespace velmora
