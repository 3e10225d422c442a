#pragma once

#include "games/bridge/computer/play/situation.h"

namespace velmora::bridge::play {

/// No card when no rule has anything to say.
Code defenderLead(const Situation& s);

}  // namespace velmora::bridge::play
