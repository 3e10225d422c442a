#pragma once

#include <QRectF>
#include <optional>
#include <vector>

#include "games/cards/card_places.h"
#include "games/sergeant_major/rules/slots.h"
#include "games/table/table_setup.h"

/// Where things lie on the table. Slots 1 to 48 are the hands, 49 to 52 the talon and 53 to 55 the trick.
namespace velmora::sergeant_major {

inline constexpr QPointF kDeckPoint{181, 179};
inline constexpr QRectF kStartButton{330, 240, 100, 40};
inline constexpr PauseLayout kPauseLayout{
    .pause_rect = {700, 482, 20, 20}, .countdown = {722, 482}, .notice = {520, 382}};

constexpr int trickSlot(Seat seat) {
    return kDeckSize + seat.number();
}

inline constexpr int kLastSlot = trickSlot(Seat(kPlayers));

/// Where a slot's card comes to rest. The talon is a closed pile.
QPointF CardsPos(int slot);

/// Where a talon card lies while it is spread out for the exchange. Indexes count from 0.
QPointF spreadTalonPos(int index);

/// The card under a point, in the user's hand of that many cards, and in the spread talon.
std::optional<int> handIndexAt(QPointF point, int cards);
std::optional<int> talonIndexAt(QPointF point);

/// The name tags, declaration labels and arrows of the three seats.
std::vector<SeatLayout> seatLayouts();

/// The corners of a seat's labels: its declaration, its target and its result so far.
QPointF PosNaddavane(Seat seat);
QPointF handspoint(Seat seat);
QPointF pointsPos(Seat seat);

}  // namespace velmora::sergeant_major
