#pragma once

#include "games/okey/computer/situation.h"

namespace velmora::okey {

/// How useful a tile of the hand is for runs and sets, given the tiles that are gone.
int FindQuef(Values hand, Value tile, Values seen);

/// The least useful tile of the hand; of equals, the first.
Value WorstQuef(Values hand, Values seen);

/// Whether the tile on offer is clearly better than the worst that the hand would then hold.
bool ToGet(Values hand, Value offered, Values seen);

}  // namespace velmora::okey
