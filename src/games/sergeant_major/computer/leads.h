#pragma once

#include "games/sergeant_major/computer/situation.h"

namespace velmora::sergeant_major {

/// The lead in a deal without trumps, or with none left.
Choice leadAtNoTrump(const Situation& s);

/// The lead in a trump deal.
Choice leadWithTrumps(const Situation& s);

}  // namespace velmora::sergeant_major
