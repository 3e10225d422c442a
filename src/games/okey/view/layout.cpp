/*
 * Turns slots, stacks, seats and points into board coordinates, and a pointer position back into a
 * slot or a drop near the indicator. The constants at the top feed both directions: slotAt tests
 * the very places that BoardRect gives for drawing, so a changed origin or pitch moves the picture
 * and its hit area together.
 */
#include "games/okey/view/layout.h"

namespace velmora::okey {
namespace {

constexpr QPointF kFirstSlot{10, 7};
// Wider than the 30 by 42 tile, so strips of 1 across and 18 down lie between the slots and belong
// to none.
constexpr QSizeF kSlotPitch{31, 60};

constexpr QPointF kFirstStack{262, 168};
constexpr QSizeF kStackPitch{44, 58};
constexpr int kStacksInRow = 5;

constexpr qreal kFinishMargin = 50;
constexpr QPointF kHalfTile{kTileSize.width() / 2, kTileSize.height() / 2};

struct Chair {
    QPointF name;
    QPointF bubble;
    /// In the corner towards the seat that draws from it.
    QPointF pile;
    QRectF closedRack;
};

// In seat order. The first entry names no closed rack, so its rectangle stays empty.
constexpr PerPlayer<Chair> kChairs{{{
    {.name = {360, 326}, .bubble = {360, 326}, .pile = {686, 400}},
    {.name = {632, 236}, .bubble = {520, 236}, .pile = {686, 70}, .closedRack = {738, 70, 34, 300}},
    {.name = {360, 52}, .bubble = {440, 110}, .pile = {64, 70}, .closedRack = {240, 8, 300, 34}},
    {.name = {72, 236}, .bubble = {72, 236}, .pile = {64, 400}, .closedRack = {8, 70, 34, 300}},
}}};

// Strict on all four sides, unlike QRectF::contains, which also accepts a point on the edge.
bool inside(const QRectF& area, QPointF point) {
    return area.left() < point.x() && point.x() < area.right() && area.top() < point.y() && point.y() < area.bottom();
}

}  // namespace

QPointF BoardRect(Slot slot, QPointF board) {
    // On the user's board, column 2 with a row value of 1 gives (117 + 10 + 62, 376 + 7 + 60) =
    // (189, 443).
    return board + kFirstSlot +
           QPointF(slot.column * kSlotPitch.width(), static_cast<int>(slot.row) * kSlotPitch.height());
}

// Each level shifts one pixel left and up, which makes a stack look thick. Stack 7 is row 1,
// column 2, so its level 3 lies at (262 + 88 - 3, 168 + 58 - 3) = (347, 223).
QPointF Talon2Re(int stack, int level) {
    const int row = stack / kStacksInRow;
    const int column = stack % kStacksInRow;
    return kFirstStack + QPointF(column * kStackPitch.width() - level, row * kStackPitch.height() - level);
}

// Labels go above the first row and below the second, clear of the narrow gap between the rows.
QPointF stackLabelPlace(int stack) {
    return Talon2Re(stack, 0) + QPointF(-2, stack < kStacksInRow ? -24 : kTileSize.height() + 4);
}

QPointF Talon1Re(Seat seat) {
    return kChairs[seat].pile;
}

QRectF closedRack(Seat seat) {
    return kChairs[seat].closedRack;
}

QPointF pointsPlace(Seat seat) {
    return kChairs[seat].name + QPointF(0, 22);
}

std::vector<SeatLayout> seatLayouts() {
    std::vector<SeatLayout> layouts;
    for (const Chair& chair : kChairs) layouts.push_back({chair.name, chair.bubble, chair.name, Direction::Right});
    return layouts;
}

PauseLayout pauseLayout() {
    return {.pause_rect = {679, 478, 20, 20}, .countdown = {700, 478}, .notice = {666, 478}};
}

QPointF tileAround(QPointF point) {
    return point - kHalfTile;
}

QPointF centreOfTile(QPointF place) {
    return place + kHalfTile;
}

bool onTile(QPointF place, QPointF point) {
    return inside({place, kTileSize}, point);
}

std::optional<Slot> slotAt(QPointF point) {
    for (const Slot slot : kSlotsByRow) {
        if (onTile(BoardRect(slot), point)) return slot;
    }
    return std::nullopt;
}

// With the margin of 50 the area runs from 480 to 610 across and from 176 to 318 down, edges
// excluded.
bool inFinishArea(QPointF point) {
    return inside(QRectF(OKEYPlace, kTileSize).adjusted(-kFinishMargin, -kFinishMargin, kFinishMargin, kFinishMargin),
                  point);
}

}  // namespace velmora::okey
