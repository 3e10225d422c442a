#pragma once

#include <optional>

#include "games/okey/rules/deal.h"

namespace velmora::okey {

/// The one step made for the seat to move when its time runs out: a draw from the stacks, or the discard of its first
/// face-up tile. It never finishes a hand.
std::optional<Move> AutoPlay(const Deal& deal);

}  // namespace velmora::okey
