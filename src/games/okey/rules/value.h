#pragma once

#include <compare>

#include "games/okey/rules/tile.h"

namespace velmora::okey {

/// What a tile counts as in a hand: a colour and a number, or wild. Values sort by colour and number, wilds last.
class Value {
public:
    constexpr Value(Colour colour, int number) : code_(static_cast<int>(colour) * 100 + number) {}

    static constexpr Value wild() { return Value(); }

    constexpr bool isWild() const { return *this == wild(); }
    /// A wild matches no colour and no number.
    constexpr Colour colour() const { return static_cast<Colour>(code_ / 100); }
    constexpr int number() const { return code_ % 100; }

    constexpr auto operator<=>(const Value&) const = default;

private:
    constexpr Value() = default;

    int code_ = 500;
};

/// The okey is wild, and a false joker stands in for the tile that the okey would have been.
constexpr Value valueOf(Tile tile, Tile indicator) {
    const Tile okey = okeyFor(indicator);
    if (tile.faceUp() == okey) return Value::wild();
    const Tile face = tile.isFalseJoker() ? okey : tile;
    return {face.colour(), face.number()};
}

/// Runs go by rank. The 1 has two: below the 2, and above the 13, where a run must end.
inline constexpr int kTopRank = kHighestNumber + 1;

constexpr Value ofRank(Colour colour, int rank) {
    return {colour, rank == kTopRank ? 1 : rank};
}

}  // namespace velmora::okey
