#pragma once

#include "games/bridge/computer/bidding/situation.h"

namespace velmora::bridge::bidding {

/// The cheapest no trump up to three, or the double of one or two no trump.
Wish cheapestNoTrump(const Situation& s);

/// For a suit that can no longer be bid at that level: a higher one of the same length, or its double.
Wish equallyLongSuit(const Situation& s, int level, Suit suit);

/// Whether spades are worth a bid of their own when only clubs are as long.
enum class SpadeTie { Shown, LeftToClubs };

/// The longest suit at the one level if it can be, else at the two level.
Wish cheapestLongSuit(const Situation& s, SpadeTie tie);

/// The longest suit at that level, or else no trump at that level.
Wish longSuitAt(int level, const Situation& s, SpadeTie tie);

/// A jump to two of the longest suit, or else no trump.
Wish jumpOrNoTrump(const Situation& s);

}  // namespace velmora::bridge::bidding
