#pragma once

#include <QStringList>

#include "games/okey/rules/players.h"
#include "games/okey/rules/tile.h"

/// The game's assets, by their paths.
namespace velmora::okey::picture {

inline const QString kBoard = "files/Okey/board.gif";
inline const QString kEmptyPlace = "files/Okey/tiles/_.gif";
inline const QString kBack = "files/Okey/tiles/wood/00.gif";
inline const QString kFaceDownOkey = "files/Okey/tiles/wood/000.gif";

/// The printed side, however the tile lies.
const QString& face(Tile tile);
/// A tile as its holder sees it on his rack.
const QString& onRack(Tile tile, Tile indicator);

/// The rack of seat 2, 3 or 4.
QString closedRack(Seat seat);
const QString& stackLabel(int stack, bool holdsTiles);

QStringList all();

}  // namespace velmora::okey::picture
