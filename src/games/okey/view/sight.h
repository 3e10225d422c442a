#pragma once

#include "games/okey/rules/match.h"
#include "games/okey/view/drag.h"

namespace velmora::okey {

/// A finish, with the hand as it was laid open. The finisher may still sort his own tiles, but not the hand he showed.
struct LaidOpen : Ending {
    Rack hand;
};

/// What there is to see at the table.
struct Sight {
    /// Nothing until the tiles are dealt.
    const std::optional<Deal>& deal;
    /// The finish whose hand lies open.
    std::optional<LaidOpen> laidOpen;
    std::optional<Drag> drag;
    /// The empty slot that the dragged tile would drop into.
    std::optional<Slot> PosToIn;
    /// How many stacks, from the first, are labelled as empty.
    int spentLabels = 0;
    ScoreRow Points;
};

/// Whether the tile of this slot has left the user's rack to close his hand.
inline bool isOwnClosingTile(const std::optional<LaidOpen>& laidOpen, Slot slot) {
    return laidOpen && laidOpen->FPlayer == kOwnSeat && laidOpen->FinnishBlock == slot;
}

}  // namespace velmora::okey
