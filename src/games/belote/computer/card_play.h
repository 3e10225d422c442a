#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

/// The seat's card under any contract.
Card chooseCard(const Situation& s);

}  // namespace velmora::belote
