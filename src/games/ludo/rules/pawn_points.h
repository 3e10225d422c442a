#pragma once

#include "games/ludo/rules/board.h"
#include "games/ludo/rules/geometry.h"

namespace velmora::ludo {

/// The centre of a place of that pawn.
Point pointOf(Place place, Seat seat, Pawn pawn);

/// Where the pawn is drawn. The pawns of a stack are fanned out up and to the left.
Point ppoint(const Board& board, Seat seat, Pawn pawn);

/// The pawn that lies on top where this one stands.
Pawn topOfStack(const Board& board, Seat seat, Pawn pawn);

}  // namespace velmora::ludo
