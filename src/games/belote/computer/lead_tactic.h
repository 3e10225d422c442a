#pragma once

#include "games/belote/computer/situation.h"

// How a seat plans its leads in no trumps and in all trumps.

namespace velmora::belote {

/// How much the seat's hand and the bidding speak for cashing a long suit, as a chance in a hundred.
int tacticScore(const Situation& s);

/// Settles the seat's tactic for the lead that it is about to make. Draws one number at most.
void updateTactic(const Situation& s);

/// Leads the master card of a suit that was among the seat's longest when play began, and that no opponent bid.
Choice cashLongSuit(const Situation& s);

}  // namespace velmora::belote
