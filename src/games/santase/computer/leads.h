/*
 * Chooses the card to lead, by the state of the talon.
 */
#pragma once

#include "games/santase/computer/situation.h"

namespace velmora::santase {

Card leadWithOpenTalon(const Situation& s);
Card leadWithClosedTalon(const Situation& s);

}  // namespace velmora::santase
