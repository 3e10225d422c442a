#pragma once

#include <vector>

#include "core/seat.h"
#include "games/rules/card.h"

namespace velmora {

/// How a deal was played.
struct TrickLog {
    std::vector<Card> kd;  ///< Every card, in the order of play.
    std::vector<Seat> vz;  ///< The seat that took each trick.
};

}  // namespace velmora
