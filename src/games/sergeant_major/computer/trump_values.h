#pragma once

#include "games/sergeant_major/computer/suit_values.h"

namespace velmora::sergeant_major {

/// Adds what the cards of all four suits are worth in a trump deal. Short, weak side suits come out lowest, so that
/// the declarer is left with suits to ruff.
void addTrumpDealValues(PerSuit<SuitValues>& suits, Suit trumps);

}  // namespace velmora::sergeant_major
