#pragma once

#include <vector>

#include "games/belote/table/deal_state.h"
#include "games/cards/card_places.h"

namespace velmora::belote {

/// All hand slots in the order in which they get their cards: packets of three, two and three, from `starter` on.
std::vector<int> dealingOrder(Seat starter);

/// How many cards have left the deck when this phase is over.
constexpr int cardsDealtBy(Phase phase) {
    return phase < Phase::SecondDealing ? kPlayers * kFirstDealing : kDeckSize;
}

/// The slots that are still to get a card in this phase, the next one first.
std::vector<int> KartaZaRazdavane(Seat starter, Phase phase, const CardPlaces& places);

}  // namespace velmora::belote
