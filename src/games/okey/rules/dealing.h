#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/random.h"
#include "games/okey/rules/deal.h"

namespace velmora::okey {

/// Picks the indicator and deals the other tiles. The okeys of seat 1 lie face down.
Deal Razdavane(Random& random, Seat starter);

/// The 106 codes that tell the client at `viewer` a deal in which nothing has moved yet: fourteen tiles for each seat,
/// the stacks, the starter's fifteenth tile and the indicator. Watchers are told as seat 1.
std::vector<int> dealStream(const Deal& fresh, Seat viewer);

/// The deal that such codes tell, with the okeys of seat 1 face down; nothing unless they are a whole set of tiles.
std::optional<Deal> dealFromStream(std::span<const int> codes, Seat starter);

}  // namespace velmora::okey
