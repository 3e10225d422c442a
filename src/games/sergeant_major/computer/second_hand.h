#pragma once

#include "games/sergeant_major/computer/situation.h"

namespace velmora::sergeant_major {

/// The card of the seat that plays second. Seat 3 has a few habits of its own; seat 1 plays as seat 2 does.
Choice playSecond(const Situation& s);

}  // namespace velmora::sergeant_major
