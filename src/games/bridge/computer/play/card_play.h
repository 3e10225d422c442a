#pragma once

#include <optional>

#include "games/bridge/rules/deal.h"

namespace velmora::bridge {

/// The computer's card for the seat on turn, be it the declarer, the dummy or a defender: always a legal one, and
/// nothing only when the deal awaits no card. It keeps no memory, so it can take a seat over at any moment.
std::optional<Card> IntelectPlayer(const Deal& deal);

}  // namespace velmora::bridge
