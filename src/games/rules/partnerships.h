#pragma once

#include <array>

#include "core/seat.h"

/// Four players in two partnerships, the partners facing each other.
namespace velmora::partnerships {

inline constexpr int kPlayers = 4;

template <class T>
using PerPlayer = PerSeat<T, kPlayers>;

constexpr Seat nextSeat(Seat seat) {
    return seat.next(kPlayers);
}

constexpr Seat partnerOf(Seat seat) {
    return seat.next(kPlayers, 2);
}

constexpr Seat previousSeat(Seat seat) {
    return seat.next(kPlayers, -1);
}

/// The two partnerships, as this client sees them: seats 1 and 3 are "us", seats 2 and 4 "them".
enum class Side { Us, Them };

inline constexpr std::array kSides{Side::Us, Side::Them};

constexpr Side sideOf(Seat seat) {
    return seat.number() % 2 == 1 ? Side::Us : Side::Them;
}

constexpr Side other(Side side) {
    return side == Side::Us ? Side::Them : Side::Us;
}

/// One value for each side.
template <class T>
struct PerSide {
    T us{};
    T them{};

    constexpr T& operator[](Side side) { return side == Side::Us ? us : them; }
    constexpr const T& operator[](Side side) const { return side == Side::Us ? us : them; }

    constexpr bool operator==(const PerSide&) const = default;
};

}  // namespace velmora::partnerships
