#pragma once

#include "games/bridge/computer/play/picture.h"

namespace velmora::bridge::play {

/// What the side gains by the seat's keeping its cards of a suit that it holds. The open hand is the partner's.
double Potential(const SuitPicture& suit);

/// The discard of the seat on turn: the lowest card of the suit least worth keeping, and a trump only from a hand of
/// nothing else. It looks at the partner's hand, a defender's too.
Code Chistene(const Deal& deal);

}  // namespace velmora::bridge::play
