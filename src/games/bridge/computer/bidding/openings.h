#pragma once

#include "games/bridge/computer/bidding/situation.h"

namespace velmora::bridge::bidding {

/// The seat's first call while its partner has said nothing: an opening, or an overcall by the same rules. Only the
/// seat's own side could have doubled, so the highest bid is undoubled here.
Wish opening(const Situation& s);

}  // namespace velmora::bridge::bidding
