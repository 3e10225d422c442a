#pragma once

#include "games/sergeant_major/rules/cards.h"

/// The table and the wire number the cards' places 1 to 52: sixteen slots for each seat in turn, then the talon.
namespace velmora::sergeant_major {

/// The slot of the card at that index of the seat's hand, counted from 0.
constexpr int handSlot(Seat seat, int index) {
    return (seat.number() - 1) * kHandSize + index + 1;
}

constexpr int talonSlot(int index) {
    return kPlayers * kHandSize + index + 1;
}

/// The slot that is dealt to when `cardsOut` cards, 0 to 51, have left the deck: one card to each seat from the
/// declarer on, and the talon last.
constexpr int KartaZaRazdavane(Seat declarer, int cardsOut) {
    if (cardsOut >= kPlayers * kHandSize) return cardsOut + 1;
    return handSlot(after(declarer, cardsOut), cardsOut / kPlayers);
}

/// How many cards thick the deck is drawn at that moment.
constexpr int showrcard(Seat declarer, int cardsOut) {
    const int head = declarer == Seat(2) ? 1 : 0;
    if (cardsOut + head >= 40) return 1;
    return cardsOut + head >= 20 ? 2 : 3;
}

}  // namespace velmora::sergeant_major
