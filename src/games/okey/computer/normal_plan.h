#pragma once

#include "games/okey/computer/steps.h"

namespace velmora::okey {

/// The next step of a seat that plays for runs and sets.
Moves Intelect1(const Situation& s);

}  // namespace velmora::okey
