#pragma once

#include "games/okey/computer/steps.h"

namespace velmora::okey {

/// Whether the hand has pairs enough for the tiles that are left to draw.
bool pairsInReach(const Situation& s);

/// The next step of a seat that plays for seven pairs.
Moves Intelect2(const Situation& s);

}  // namespace velmora::okey
