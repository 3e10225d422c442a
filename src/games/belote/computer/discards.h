#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

/// A cheap card to give away: the lowest of the suit that the seat can best spare. Never of the trump suit.
Choice PuskDrBMinCard(const Situation& s);

/// Points for the partner's trick: the best card that the seat can afford to lose. Never of the trump suit.
Choice PuskDrBMaxCard(const Situation& s);

}  // namespace velmora::belote
