#pragma once

#include "games/sergeant_major/computer/suit_values.h"

namespace velmora::sergeant_major {

/// Adds what a suit's cards are worth in a deal without trumps: top cards, their guards, and length behind them.
void addNoTrumpValues(SuitValues& suit);

}  // namespace velmora::sergeant_major
