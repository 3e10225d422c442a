/*
 * Chooses a move from the deal's state and leaves it to the caller to play it.
 */
#include "games/okey/rules/timeout_move.h"

namespace velmora::okey {

std::optional<Move> AutoPlay(const Deal& deal) {
    const Seat seat = deal.KoiENaRed();
    const Rack& rack = deal.rackOf(seat);
    if (deal.HaveToTake(seat)) {
        const auto faceUp = rack.findIf(kSlotsByRow, [](Tile tile) { return !tile.isFaceDown(); });
        return Discard{faceUp.value_or(rack.firstOccupied(kSlotsByRow).value())};
    }
    const std::optional<DrawSource> stack = deal.openStack();
    if (!deal.HaveToGet(seat) || !stack) return std::nullopt;
    // A seat that must draw holds fourteen tiles, so the seventeen upper slots have a free one.
    return Draw{*stack, rack.firstEmpty(kUpperRow).value()};
}

}  // namespace velmora::okey
