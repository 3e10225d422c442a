#pragma once

#include "games/santase/computer/situation.h"

namespace velmora::santase {

Card answerWithOpenTalon(const Situation& s);
/// Always a card that the strict rules allow.
Card answerWithClosedTalon(const Situation& s);

}  // namespace velmora::santase
