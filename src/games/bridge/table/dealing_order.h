#pragma once

#include <vector>

#include "core/seat.h"
#include "games/cards/card_places.h"

namespace velmora::bridge {

/// The slots that are still to get a card, the next one first. The cards go round singly, from the dealer if he is of
/// our side, and else from his partner.
std::vector<int> KartaZaRazdavane(Seat dealer, const CardPlaces& places);

}  // namespace velmora::bridge
