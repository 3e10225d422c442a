#pragma once

#include "games/sergeant_major/rules/card_draw.h"

namespace velmora::sergeant_major {

/// The computer's draw requests for a taker with this hand.
DrawRequests IntelectCC(Seat taker, const Hand& hand, const DrawTerms& terms);

}  // namespace velmora::sergeant_major
