#pragma once

#include "games/santase/rules/position.h"

namespace velmora::santase {

/// The place of the card that the computer plays for the seat on turn. It remembers nothing and draws no lots, so one
/// position always gives one card. Before it leads, it exchanges the nine whenever it may; it never closes the talon.
int IntelectBoia(const Position& position);

}  // namespace velmora::santase
