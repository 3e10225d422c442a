#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

/// The seat's card in all trumps.
Card IntelectVs(const Situation& s);

}  // namespace velmora::belote
