/*
 * Lists the hand slots that still wait for a card by walking the whole deck in dealing order.
 */
#include "games/bridge/table/dealing_order.h"

#include "games/bridge/view/layout.h"

namespace velmora::bridge {

std::vector<int> KartaZaRazdavane(Seat dealer, const CardPlaces& places) {
    const Seat first = sideOf(dealer) == Side::Us ? dealer : partnerOf(dealer);
    std::vector<int> order;
    for (int card = 0; card < kDeckSize; ++card) {
        // Card 5 is the second seat's second: 5 % 4 = 1 and 5 / 4 + 1 = 2.
        const int slot = handSlot(first.next(kPlayers, card % kPlayers), card / kPlayers + 1);
        if (!isDealt(places, slot)) order.push_back(slot);
    }
    return order;
}

}  // namespace velmora::bridge
