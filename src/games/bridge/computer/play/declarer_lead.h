#pragma once

#include "games/bridge/computer/play/situation.h"

namespace velmora::bridge::play {

/// The lead of the declarer or the dummy; no card when no rule has anything to say.
Code declarerLead(const Situation& s);

}  // namespace velmora::bridge::play
