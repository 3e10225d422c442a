#pragma once

#include "games/sergeant_major/computer/situation.h"

namespace velmora::sergeant_major {

/// The card of the seat that plays last.
Choice playThird(const Situation& s);

}  // namespace velmora::sergeant_major
