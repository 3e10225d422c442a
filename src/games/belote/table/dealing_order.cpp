/*
 * Works out the order in which the hand slots get their cards, and which of them a phase still has
 * to fill.
 */
#include "games/belote/table/dealing_order.h"

#include "games/belote/view/layout.h"
#include "games/table/rotation.h"

namespace velmora::belote {

std::vector<int> dealingOrder(Seat starter) {
    std::vector<int> order;
    int held = 0;
    for (const int packet : {3, 2, 3}) {
        for (const Seat seat : seatsFrom(starter, kPlayers)) {
            // `held` carries the places already filled, so the last packet of three goes to places
            // 6 to 8.
            for (int card = 1; card <= packet; ++card) order.push_back(handSlot(seat, held + card));
        }
        held += packet;
    }
    return order;
}

std::vector<int> KartaZaRazdavane(Seat starter, Phase phase, const CardPlaces& places) {
    std::vector<int> order = dealingOrder(starter);
    // Cutting the list first keeps the slots of the second dealing out while the first one runs.
    order.resize(cardsDealtBy(phase));
    std::erase_if(order, [&](int slot) { return isDealt(places, slot); });
    return order;
}

}  // namespace velmora::belote
