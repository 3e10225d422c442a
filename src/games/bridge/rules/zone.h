#pragma once

#include <optional>

#include "games/bridge/rules/sides.h"

namespace velmora::bridge {

/// Who is vulnerable.
enum class Zone { None, Us, Them, Both };

constexpr int code(Zone zone) {
    return static_cast<int>(zone);
}

constexpr std::optional<Zone> zoneFromCode(int digit) {
    if (digit < code(Zone::None) || digit > code(Zone::Both)) return std::nullopt;
    return static_cast<Zone>(digit);
}

constexpr Zone zoneOf(Side side) {
    return side == Side::Us ? Zone::Us : Zone::Them;
}

constexpr bool vulnerable(Side side, Zone zone) {
    return zone == Zone::Both || zone == zoneOf(side);
}

constexpr Zone withVulnerable(Side side, Zone zone) {
    return vulnerable(other(side), zone) ? Zone::Both : zoneOf(side);
}

constexpr Zone sidesExchanged(Zone zone) {
    if (zone == Zone::Us) return Zone::Them;
    return zone == Zone::Them ? Zone::Us : zone;
}

/// The zone as the client at `viewer` must get it.
constexpr Zone seenFrom(Seat viewer, Zone zone) {
    return sideOf(viewer) == Side::Us ? zone : sidesExchanged(zone);
}

/// The deal goes round, and the side that did not deal the first board was vulnerable on it.
constexpr Zone firstBoardsZone(int board, Seat dealer) {
    return zoneOf(board % 2 == 1 ? other(sideOf(dealer)) : sideOf(dealer));
}

/// The zone of a duplicate board, counted from 1: one side, the other, both, neither, and round again.
constexpr Zone zoneOfBoard(int board, Zone first) {
    switch (board % 4) {
        case 1: return first;
        case 2: return sidesExchanged(first);
        case 3: return Zone::Both;
        default: return Zone::None;
    }
}

}  // namespace velmora::bridge
