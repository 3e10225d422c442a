#pragma once

#include "games/okey/computer/steps.h"

namespace velmora::okey {

/// Whether the hand is near enough to the whole colour for the tiles that are left to draw.
bool colourInReach(const Situation& s, Colour colour);

/// The next step of a seat that plays for 1 to 13 and the second 1 of that colour.
Moves Intelect3(const Situation& s, Colour colour);

}  // namespace velmora::okey
