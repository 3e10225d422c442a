#pragma once

#include "games/sergeant_major/computer/situation.h"

namespace velmora::sergeant_major {

/// The computer's card, always a legal one. The seat must hold a card.
Card chooseCard(const Situation& s);

/// The card of the seat to play. The deal must be awaiting one.
Card Intelect(const Deal& deal);

}  // namespace velmora::sergeant_major
