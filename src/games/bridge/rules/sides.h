#pragma once

#include "games/rules/partnerships.h"

namespace velmora::bridge {

using partnerships::kPlayers, partnerships::PerPlayer;
using partnerships::nextSeat, partnerships::partnerOf, partnerships::previousSeat;
using partnerships::Side, partnerships::kSides, partnerships::PerSide, partnerships::sideOf, partnerships::other;

}  // namespace velmora::bridge
