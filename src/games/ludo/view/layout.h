#pragma once

#include <vector>

#include "games/ludo/rules/game.h"
#include "games/ludo/rules/geometry.h"
#include "games/table/table_setup.h"

/// What lies under the pointer, in table coordinates.
namespace velmora::ludo {

inline constexpr QRectF kBoardRect{kBoardCorner.x, kBoardCorner.y, 489, 489};

constexpr QPointF onTable(Point point) {
    return QPointF(point.x, point.y);
}

std::vector<SeatLayout> seatLayouts();

/// The centre of one of the user's pawns, as it is drawn.
QPointF ownPawnPoint(const Board& board, Pawn pawn);

/// The user's pawns that a press there reaches, by their numbers. It may be a little beside them.
std::vector<Pawn> pawnsPressedAt(const Board& board, QPointF point);
/// Whether the point lies on the picture of one of the user's pawns.
bool isOverPawn(const Board& board, Pawn pawn, QPointF point);

/// How far the point is from the centre of the user's die, along the axis on which it is further.
qreal distanceFromOwnDie(QPointF point);

/// A place on which the user may put down a pawn.
struct DropTarget {
    QPointF centre;
    /// Only in the finish.
    std::optional<FinishSlot> slot;

    bool takes(QPointF point) const;
};

/// Where the waiting throw takes one of the user's pawns: one place, or every free finish slot.
std::vector<DropTarget> dropTargets(const Game& game, Pawn pawn);

}  // namespace velmora::ludo
