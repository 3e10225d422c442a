#pragma once

#include "games/sergeant_major/computer/situation.h"

namespace velmora::sergeant_major {

/// What the seat would lose by throwing from a suit that it holds.
int discardScore(const Situation& s, Suit suit);

/// The discard: the lowest card of the suit with the lowest score, and of equal suits the first.
Choice Chistene(const Situation& s);

}  // namespace velmora::sergeant_major
