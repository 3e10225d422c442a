#pragma once

#include "games/bridge/computer/play/situation.h"

namespace velmora::bridge::play {

/// The card of the led suit with which a defender fights for the trick; no card when it plays low.
Code defenderFollow(const Situation& s);

/// The trump of a defender who cannot follow suit; no card when it discards.
Code defenderRuff(const Situation& s);

}  // namespace velmora::bridge::play
