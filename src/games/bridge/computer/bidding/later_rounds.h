#pragma once

#include "games/bridge/computer/bidding/situation.h"

namespace velmora::bridge::bidding {

/// The call of a seat that neither opens nor responds for the first time. Somebody must have bid.
Call laterRound(const Situation& s);

}  // namespace velmora::bridge::bidding
