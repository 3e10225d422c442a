#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

/// The seat's card in no trumps.
Card IntelectBe(const Situation& s);

}  // namespace velmora::belote
