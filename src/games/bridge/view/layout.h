#pragma once

#include <QPointF>
#include <optional>
#include <vector>

#include "games/bridge/rules/deal.h"
#include "games/bridge/rules/phase.h"
#include "games/cards/card_places.h"
#include "games/table/table_setup.h"

/// Where things lie on the table. Slots 1 to 52 are the hands, thirteen for each seat, and 53 to 56 the trick.
namespace velmora::bridge {

inline constexpr QPointF kDeckPoint{181, 179};
/// The middle of the bidding window, which must leave the user's hand in sight.
inline constexpr QPointF kBiddingWindowCentre{390, 255};

inline constexpr int kLastSlot = kDeckSize + kPlayers;

constexpr int handSlot(Seat seat, int place) {
    return (seat.number() - 1) * kHandSize + place;
}

constexpr int trickSlot(Seat seat) {
    return kDeckSize + seat.number();
}

/// Where a slot's card comes to rest, unless it is the dummy's.
QPointF CardsPos(int slot);

/// Whether a hand slot's card has left the deck.
bool isDealt(const CardPlaces& places, int slot);

/// A card of a hand, at rest.
struct LaidCard {
    Card card;
    Seat seat;
    int slot = 0;
    QPointF point;
};

/// The dummy's seat, from the opening lead on.
std::optional<Seat> exposedDummy(const Deal& deal, Phase phase);

/// The cards of all hands, from the bottom up. During the play the dummy's lie in a line for each suit; after it, the
/// hands are back as they were dealt.
std::vector<LaidCard> layOutHands(const Deal& deal, Phase phase);

/// The card that is seen at a point.
std::optional<LaidCard> cardAt(const std::vector<LaidCard>& cards, QPointF point);

/// Where a trick, counted from 1, is piled in the row of the side that took it.
QPointF Vzeti(Side side, int trick);

/// The name tags, call labels and arrows of the four seats.
std::vector<SeatLayout> seatLayouts();
QPointF PosNaddavane(Seat seat);

}  // namespace velmora::bridge
