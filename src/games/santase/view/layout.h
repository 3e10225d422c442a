#pragma once

#include <QPointF>
#include <optional>
#include <vector>

#include "games/cards/card_places.h"
#include "games/santase/rules/hand.h"
#include "games/santase/rules/seats.h"
#include "games/table/table_setup.h"

/// Where things lie on the table. Slots 1 to 12 are the hands, six for each seat, 13 to 23 the talon, 24 the face-up
/// card, and 33 and 34 the trick.
namespace velmora::santase {

inline constexpr int kTalonSlot = 13;
inline constexpr int kFaceUpSlot = 24;

/// The hint over the face-up card.
inline constexpr QPointF postooltip{150, 170};
inline constexpr PauseLayout kPauseLayout{.pause_rect{679, 478, 20, 20}, .countdown{700, 478}, .notice{632, 478}};

constexpr int handSlot(Seat seat, int place) {
    return (seat.number() - 1) * kHandSize + place;
}

constexpr int trickSlot(Seat seat) {
    return 32 + seat.number();
}

/// The seat in whose hand a slot is.
std::optional<Seat> holderOf(int slot);

/// Where a slot's card comes to rest. The talon lies where the deck lay.
QPointF CardsPos(int slot);

/// The place in the user's hand that lies under a point, whether or not it still holds a card.
std::optional<int> ownPlaceAt(QPointF point);

/// The name tags, chat bubbles and arrows of the two seats.
std::vector<SeatLayout> seatLayouts();

/// The points of a seat's labels: its marriage and its score.
QPointF Pos2040(Seat seat);
QPointF scorePoint(Seat seat);

}  // namespace velmora::santase
