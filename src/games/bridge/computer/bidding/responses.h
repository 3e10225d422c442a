#pragma once

#include "games/bridge/computer/bidding/situation.h"

namespace velmora::bridge::bidding {

/// The seat's first answer to its partner's only call.
Wish firstResponse(const Situation& s);

}  // namespace velmora::bridge::bidding
