#pragma once

#include "games/bridge/computer/play/situation.h"

namespace velmora::bridge::play {

/// The cheapest card of the led suit that takes the trick from the opponents.
inline Code winCheaply(const Situation& s) {
    return onlyIf(!s.partnerWins(), s.led().own.lowestAbove(s.ParviPuska, s.barOf(s.TretiPuska)));
}

/// The cheapest trump that does.
inline Code ruffCheaply(const Situation& s) {
    return onlyIf(!s.partnerWins(), s.trumps().own.lowestAbove(s.TretiPuska));
}

}  // namespace velmora::bridge::play
