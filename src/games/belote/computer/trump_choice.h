#pragma once

#include "games/belote/computer/situation.h"

// Which trump to spend, when one suit is trumps and the seat has a choice.

namespace velmora::belote {

/// The trump that the seat would like to ruff with: one that is in danger, or whose equal stays in the hand.
Choice Cakane(const Situation& s);

/// The higher of exactly two trumps, unless it is master.
Choice exposedHigherTrump(const Situation& s);

/// Last to a trump lead with exactly two trumps, the partner holding the trick.
Choice twoTrumpsAfterPartner(const Situation& s);

/// The same with an opponent holding it: the higher trump, in the cases where the cheapest will not do.
Choice twoTrumpsAfterOpponent(const Situation& s);

}  // namespace velmora::belote
