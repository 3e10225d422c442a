/*
 * Turns presses, drags and double clicks at the table into moves of the own seat. A press on an
 * own tile or a drawable one starts a drag in now_.drag, moving updates it, and the release hands
 * its source to the matching drop(). The place under the pointer then decides the move, and play()
 * has the last word on whether it is made. The lookups at the end serve presses, drops and the
 * cursor alike.
 */
#include "games/okey/table/okey.h"
#include "games/okey/view/layout.h"

namespace velmora::okey {

// Presses

void OKEY::OnLButtonDown(QPointF point) {
    if (const auto slot = ownTileAt(point)) {
        now_.drag = Drag{*slot, point};
    } else if (const auto source = drawableAt(point)) {
        now_.drag = Drag{*source, point};
    } else {
        return;
    }
    countdown().movedByHand();
}

void OKEY::OnLButtonDblClk(QPointF point) {
    // The press before may have begun a drag, and its release must not make a second move.
    now_.drag.reset();
    if (const auto slot = ownTileAt(point); slot && mayDiscard(*slot)) {
        playByHand(Discard{*slot});
    } else if (const auto source = drawableAt(point)) {
        // Whoever may draw holds fourteen tiles, so the seventeen upper slots have a free one.
        playByHand(Draw{*source, deal().rackOf(kOwnSeat).firstEmpty(kUpperRow).value()});
    }
}

void OKEY::onCtrlPress(QPointF point) {
    if (const auto slot = ownTileAt(point)) deal().flip(*slot);
}

// Dragging

void OKEY::onMove(QPointF point) {
    // An unchanged position does not count as movement, so a plain click leaves the drag unmoved.
    if (!now_.drag || now_.drag->pointer == point) return;
    now_.drag->pointer = point;
    now_.drag->moved = true;
    invalidate();
}

void OKEY::onRelease(QPointF point) {
    // The drag is cleared before the drop, so the move that follows already finds none.
    const auto drag = std::exchange(now_.drag, {});
    if (drag) std::visit([&](auto source) { drop(source, point); }, drag->moveblock);
}

/// A window takes the pointer, so the release would never come: the tile goes back.
void OKEY::onTimer1() {
    if (!now_.drag || services().ui.windows.stack().empty()) return;
    now_.drag.reset();
    invalidate();
}

void OKEY::drop(Slot from, QPointF point) {
    // The tile still fills its own slot during the drag, so that slot is not a free target.
    if (const auto to = emptySlotAt(point)) {
        play(kOwnSeat, RackMove{from, *to});
    } else if (onTile(Talon1Re(kOwnSeat), point) && mayDiscard(from)) {
        playByHand(Discard{from});
    } else if (inFinishArea(point) && deal().HaveToTake(kOwnSeat)) {
        // The closing tile is tested while still on the rack. If the hand does not finish, no move
        // is made and the tile stays.
        const auto way = Finnished(deal().rackOf(kOwnSeat), from, deal().indicator());
        if (way) play(kOwnSeat, Finish{from, *way});
    }
}

void OKEY::drop(DrawSource source, QPointF point) {
    if (const auto to = emptySlotAt(point)) playByHand(Draw{source, *to});
}

// The countdown and the match start hear only of moves that play() accepted.
void OKEY::playByHand(const Move& move) {
    if (!play(kOwnSeat, move)) return;
    countdown().movedByHand();
    reportMatchStart();
}

// What is under the pointer

Cursor OKEY::cursorAt(QPointF point) const {
    if (now_.drag) return Cursor::Grab;
    const auto slot = ownTileAt(point);
    return drawableAt(point) || (slot && mayDiscard(*slot)) ? Cursor::Hand : Cursor::Arrow;
}

std::optional<Slot> OKEY::ownTileAt(QPointF point) const {
    const auto slot = now_.deal ? slotAt(point) : std::nullopt;
    return slot && deal().rackOf(kOwnSeat).holds(*slot) && !isOwnClosingTile(now_.laidOpen, *slot) ? slot
                                                                                                   : std::nullopt;
}

// Needs a deal once the point is on a slot. A drag ensures that, as it starts only on dealt tiles.
std::optional<Slot> OKEY::emptySlotAt(QPointF point) const {
    const auto slot = slotAt(point);
    return slot && !deal().rackOf(kOwnSeat).holds(*slot) ? slot : std::nullopt;
}

std::optional<DrawSource> OKEY::drawableAt(QPointF point) const {
    if (!now_.deal || !deal().HaveToGet(kOwnSeat) || drawsTooLate(Draw{DrawSource::pile()})) return std::nullopt;
    if (const auto stack = deal().openStack()) {
        // Only the top tile answers to the pointer: with five tiles in the stack its index is 4.
        const int top = static_cast<int>(deal().position().Talon2.at(stack->code()).size()) - 1;
        if (onTile(Talon2Re(stack->code(), top), point)) return stack;
    }
    // The pile on offer lies at the seat before the own one.
    const bool onPile = !deal().offeredPile().empty() && onTile(Talon1Re(kOwnSeat.next(kPlayers, -1)), point);
    return onPile ? std::optional(DrawSource::pile()) : std::nullopt;
}

/// Turning a tile face down guards it against a slip of the hand.
bool OKEY::mayDiscard(Slot slot) const {
    const auto& tile = deal().rackOf(kOwnSeat)[slot];
    return deal().HaveToTake(kOwnSeat) && tile && !tile->isFaceDown();
}

}  // namespace velmora::okey
