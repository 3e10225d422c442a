/*
 * Turns slots and seats into points on the table, and a point back into a place in the user's
 * hand. The fixed points of the four seats stand in one table, kChairs, which the lookups share.
 * Hand slots are computed from a first card and a step, while trick slots have a point of their
 * own.
 */
#include "games/belote/view/layout.h"

namespace velmora::belote {
namespace {

struct Chair {
    SeatLayout decorations;
    QPointF belote;
    std::array<QPointF, 2> announcements;
    /// A hand runs from its owner's left to his right.
    QPointF firstCard;
    // The step from one card to the next. It is negative where the owner's left-to-right runs
    // leftwards or upwards on the screen, as for seats 3 and 2.
    QPointF nextCard;
    QPointF trickCard;
};

// clang-format off
constexpr PerPlayer<Chair> kChairs{{{
    {.decorations = {{360, 388}, {340, 350}, {550, 350}, Direction::Down},
     .belote = {330, 360}, .announcements = {{{389, 363}, {446, 363}}},
     .firstCard = {167, 418}, .nextCard = {57, 0}, .trickCard = {360, 270}},
    {.decorations = {{608, 259}, {590, 230}, {650, 280}, Direction::Right},
     .belote = {540, 230}, .announcements = {{{598, 230}, {656, 230}}},
     .firstCard = {710, 275}, .nextCard = {0, -25}, .trickCard = {435, 220}},
    {.decorations = {{360, 138}, {340, 110}, {220, 130}, Direction::Up},
     .belote = {330, 110}, .announcements = {{{389, 110}, {446, 110}}},
     .firstCard = {505, 22}, .nextCard = {-40, 0}, .trickCard = {360, 170}},
    {.decorations = {{110, 259}, {130, 230}, {110, 150}, Direction::Left},
     .belote = {90, 230}, .announcements = {{{148, 230}, {206, 230}}},
     .firstCard = {22, 100}, .nextCard = {0, 25}, .trickCard = {285, 220}},
}}};
// clang-format on

}  // namespace

QPointF CardsPos(int slot) {
    if (slot > kDeckSize) return kChairs[Seat(slot - kDeckSize)].trickCard;
    // Slots count from 1, hence the -1. Slot 14 gives 13 / 8 + 1 = seat 2 and step 13 % 8 = 5, so
    // its card rests at (710, 275 - 5 * 25) = (710, 150).
    const Chair& chair = kChairs[Seat((slot - 1) / kHandSize + 1)];
    return chair.firstCard + chair.nextCard * ((slot - 1) % kHandSize);
}

bool isDealt(const CardPlaces& places, int slot) {
    // A card that is just setting off may still lie at the deck point, so the moving card counts
    // as dealt too.
    return places.CardsPoint(slot) != kDeckPoint || (places.Move() && places.Mcard() == slot);
}

std::optional<int> ownPlaceAt(QPointF point) {
    // Places are tried from 1 up, and the first hit wins.
    for (int place = 1; place <= kHandSize; ++place) {
        if (onCard(CardsPos(handSlot(kOwnSeat, place)), point)) return place;
    }
    return std::nullopt;
}

std::vector<SeatLayout> seatLayouts() {
    std::vector<SeatLayout> layouts;
    for (const Chair& chair : kChairs) layouts.push_back(chair.decorations);
    return layouts;
}

QPointF PosNaddavane(Seat seat) {
    return kChairs[seat].decorations.PosNaddavane;
}

QPointF PosBelot(Seat seat) {
    return kChairs[seat].belote;
}

QPointF PosTerci(Seat seat, int place) {
    // A place other than 0 or 1 throws; a negative one turns into a huge index and throws as well.
    return kChairs[seat].announcements.at(static_cast<std::size_t>(place));
}

}  // namespace velmora::belote
