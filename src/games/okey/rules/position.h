#pragma once

#include <array>
#include <optional>
#include <vector>

#include "games/okey/rules/move.h"
#include "games/okey/rules/players.h"

namespace velmora::okey {

inline constexpr int kTileCount = 106;

/// Tiles that lie on one another, the bottom one first.
using Pile = std::vector<Tile>;

/// The tiles that a stack starts with.
constexpr int stackHeight(int stack) {
    return stack == 0 ? 3 : 5;
}

/// The order in which the stacks are dealt and sent. They are drawn from 0 upwards.
inline constexpr std::array<int, kStacks> kStackDealingOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

/// How a deal ended. Seat and slot mean something only after a player's finish.
struct Ending {
    /// The way of finishing.
    FinishWay m_Way = FinishWay::Unknown;
    /// The seat that finished.
    Seat FPlayer = kOwnSeat;
    /// The slot of its closing tile.
    Slot FinnishBlock = upper(1);

    bool operator==(const Ending&) const = default;
};

/// Where every tile lies, and whose turn it is.
struct Position {
    /// The indicator, not the okey.
    Tile _OKEY{Colour::Black, 1};
    /// The racks.
    PerPlayer<Rack> Boards;
    /// The draw stacks.
    std::array<Pile, kStacks> Talon2;
    /// The discard piles.
    PerPlayer<Pile> Talon1;
    /// The seat to move. It must draw while it holds fourteen tiles, and discard or finish with fifteen.
    Seat KoiENaRed;
    /// The discards made so far.
    int BroiHodove = 0;
    std::optional<Ending> ending;

    bool operator==(const Position&) const = default;
};

/// The 104 numbered tiles, by colour and number.
std::vector<Tile> numberedTiles();

/// Whether a deal can look like that: every tile there once, and racks and stacks of the right sizes.
bool isPossible(const Position& position);

/// The position as the client at `viewer` numbers the seats.
Position seenFrom(Position position, Seat viewer);

}  // namespace velmora::okey
