/*
 * Turns slots and seats into points on the table, and a point back into the index of the card
 * under it. Each seat's coordinates are together in one Chair, and a row of cards is a first point
 * and a step. The drawing positions and the hit tests share these values, so a card is found where
 * it is shown.
 */
#include "games/sergeant_major/view/layout.h"

namespace velmora::sergeant_major {
namespace {

constexpr QPointF kLabelOffset{15, 2};
constexpr QPointF kTalonPoint{20, 140};
constexpr QPointF kClosedTalonStep{20, 0};
constexpr QPointF kSpreadTalonStep{50, 0};

struct Chair {
    SeatLayout decorations;
    QPointF target;
    QPointF points;
    QPointF firstCard;
    QPointF nextCard;
    QPointF trickCard;
};

// clang-format off
constexpr PerPlayer<Chair> kChairs{{{
    {.decorations = {{360, 388}, {340, 350}, {450, 370}, Direction::Down}, .target = {340, 358}, .points = {278, 388},
     .firstCard = {35, 418}, .nextCard = {40, 0}, .trickCard = {335, 270}},
    {.decorations = {{610, 255}, {590, 230}, {650, 280}, Direction::Right}, .target = {590, 230}, .points = {640, 210},
     .firstCard = {710, 370}, .nextCard = {0, -20}, .trickCard = {410, 219}},
    {.decorations = {{360, 138}, {340, 110}, {347, 130}, Direction::Up}, .target = {340, 112}, .points = {278, 138},
     .firstCard = {70, 22}, .nextCard = {36, 0}, .trickCard = {335, 170}},
}}};
// clang-format on

/// In a row of cards of which each overlaps the one before.
std::optional<int> indexInRowAt(QPointF point, QPointF first, QPointF step, int cards) {
    // Goes from the last card to the first, since the later one lies on top: a point on both the
    // third and the fourth card belongs to the fourth.
    for (int index = cards - 1; index >= 0; --index) {
        if (onCard(first + step * index, point)) return index;
    }
    return std::nullopt;
}

}  // namespace

QPointF CardsPos(int slot) {
    // The trick comes first, as its slots are above the talon's too. Slot 54 is the place of seat
    // 54 - 52 = 2.
    if (slot > kDeckSize) return kChairs[Seat(slot - kDeckSize)].trickCard;
    if (slot >= talonSlot(0)) return kTalonPoint + kClosedTalonStep * (slot - talonSlot(0));
    // With 16 cards to a hand, slot 20 belongs to seat 19 / 16 + 1 = 2 and is 19 % 16 = 3 steps
    // along, at {710, 310}.
    const Chair& chair = kChairs[Seat((slot - 1) / kHandSize + 1)];
    return chair.firstCard + chair.nextCard * ((slot - 1) % kHandSize);
}

QPointF spreadTalonPos(int index) {
    return kTalonPoint + kSpreadTalonStep * index;
}

std::optional<int> handIndexAt(QPointF point, int cards) {
    return indexInRowAt(point, kChairs[kOwnSeat].firstCard, kChairs[kOwnSeat].nextCard, cards);
}

std::optional<int> talonIndexAt(QPointF point) {
    // Right only while the talon is spread: its cards are then 50 apart, and 20 in the closed
    // pile.
    return indexInRowAt(point, kTalonPoint, kSpreadTalonStep, kTalonSize);
}

std::vector<SeatLayout> seatLayouts() {
    std::vector<SeatLayout> layouts;
    for (const Chair& chair : kChairs) layouts.push_back(chair.decorations);
    return layouts;
}

QPointF PosNaddavane(Seat seat) {
    return kChairs[seat].decorations.PosNaddavane + kLabelOffset;
}

QPointF handspoint(Seat seat) {
    return kChairs[seat].target + kLabelOffset;
}

QPointF pointsPos(Seat seat) {
    return kChairs[seat].points;
}

}  // namespace velmora::sergeant_major
