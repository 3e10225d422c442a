#pragma once

#include <vector>

#include "games/belote/rules/hand.h"
#include "games/belote/rules/trick.h"

namespace velmora::belote {

/// The cards that the seat to play may put on the trick, in the order of its hand.
std::vector<Card> legalCards(const Hand& hand, const Trick& trick, Contract contract);

}  // namespace velmora::belote
