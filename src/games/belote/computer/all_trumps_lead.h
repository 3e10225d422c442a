#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

/// The knock-out lead: a low card from under a high one, to draw what stands above it. Asks the partner for the suit.
Choice CheckIzbivane(const Situation& s);

Choice leadInAllTrumps(const Situation& s);

}  // namespace velmora::belote
