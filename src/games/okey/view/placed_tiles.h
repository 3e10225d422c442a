#pragma once

#include "games/okey/view/sight.h"
#include "games/okey/view/tile_layer.h"

namespace velmora::okey {

/// Where every tile is and which side of it shows, from the bottom up.
std::vector<PlacedTile> placeTiles(const Sight& sight);

}  // namespace velmora::okey
