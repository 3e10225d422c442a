#pragma once

#include <QPointF>
#include <optional>
#include <vector>

#include "games/belote/rules/deck.h"
#include "games/cards/card_places.h"
#include "games/table/table_setup.h"

/// Where things lie on the table. Slots 1 to 32 are the hands, eight for each seat, and 33 to 36 the trick.
namespace velmora::belote {

inline constexpr QPointF kDeckPoint{230, 180};
inline constexpr QPointF kScorePoint{630, 35};
inline constexpr QPointF kBiddingWindowPoint{310, 60};
/// Where the move countdown and the note of a pause stand.
inline constexpr PauseLayout kPauseLayout{.countdown{696, 484}, .notice{630, 484}};

inline constexpr int kLastSlot = kDeckSize + kPlayers;

constexpr int handSlot(Seat seat, int place) {
    return (seat.number() - 1) * kHandSize + place;
}

constexpr int trickSlot(Seat seat) {
    return kDeckSize + seat.number();
}

/// Where a slot's card comes to rest.
QPointF CardsPos(int slot);

/// Whether a hand slot's card has left the deck.
bool isDealt(const CardPlaces& places, int slot);

/// The place in the user's hand that lies under a point, whether or not it still holds a card.
std::optional<int> ownPlaceAt(QPointF point);

/// The name tags, bid labels and arrows of the four seats.
std::vector<SeatLayout> seatLayouts();

/// The points of a seat's labels: its bid, its belote and its two announcements.
QPointF PosNaddavane(Seat seat);
QPointF PosBelot(Seat seat);
QPointF PosTerci(Seat seat, int place);

}  // namespace velmora::belote
