#pragma once

#include <QRectF>
#include <vector>

#include "games/okey/rules/position.h"
#include "games/table/table_setup.h"

/// Where everything lies on the table. A place is the top left corner of a tile or a picture.
namespace velmora::okey {

inline constexpr QSizeF kTileSize{30, 42};

/// The user's rack, and the one on which a finished hand is laid open.
inline constexpr QPointF kOwnBoard{117, 376};
inline constexpr QPointF kFinishTable{117, 100};

/// The indicator's place during a deal; at its end it makes way for the finish table.
inline constexpr QPointF OKEYPlace{530, 226};
inline constexpr QPointF kIndicatorAtEnd = OKEYPlace + QPointF(0, 10);
/// Where the closing tile is laid, and where the tiles are dealt from.
inline constexpr QPointF kFinishPlace{345, 236};

/// A slot of the rack at `board`.
QPointF BoardRect(Slot slot, QPointF board = kOwnBoard);
/// A tile of a draw stack; level 0 is the bottom.
QPointF Talon2Re(int stack, int level);
QPointF stackLabelPlace(int stack);
/// A seat's discard pile.
QPointF Talon1Re(Seat seat);
/// The rack of seat 2, 3 or 4, seen from behind.
QRectF closedRack(Seat seat);
QPointF pointsPlace(Seat seat);

std::vector<SeatLayout> seatLayouts();
PauseLayout pauseLayout();

/// The place of a tile whose centre is at `point`, and the other way round.
QPointF tileAround(QPointF point);
QPointF centreOfTile(QPointF place);

// An edge belongs to no tile.

bool onTile(QPointF place, QPointF point);
std::optional<Slot> slotAt(QPointF point);
/// Near enough to the indicator for a dropped tile to be meant as the closing one.
bool inFinishArea(QPointF point);

}  // namespace velmora::okey
