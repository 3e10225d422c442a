#pragma once

#include "games/bridge/computer/play/situation.h"

namespace velmora::bridge::play {

/// The card of the led suit with which the declarer or the dummy fights for the trick; no card when it plays low.
Code declarerFollow(const Situation& s);

/// The trump of such a hand that cannot follow suit; no card when it discards.
Code declarerRuff(const Situation& s);

}  // namespace velmora::bridge::play
