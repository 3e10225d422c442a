/*
 * Turns slots and seats into points on the table, from the two deck points and each seat's entry
 * in kChairs. ownPlaceAt() goes the other way, from a point to a place in the user's hand, by
 * trying CardsPos() for one place after another.
 */
#include "games/santase/view/layout.h"

namespace velmora::santase {
namespace {

constexpr QPointF kDeckPoint{66, 200};
constexpr QPointF kFaceUpPoint{127, 200};

struct Chair {
    SeatLayout decorations;
    QPointF score;
    /// A hand runs from its owner's left to his right.
    QPointF firstCard;
    // Added once per place: 222 + 5 * 58 = 512, so both hands span the same width, the upper one
    // running from right to left on the screen.
    QPointF nextCard;
    QPointF trickCard;
};

// clang-format off
constexpr PerPlayer<Chair> kChairs{{{
    {.decorations = {{360, 388}, {330, 368}, {550, 350}, Direction::Down}, .score = {582, 448},
     .firstCard = {222, 418}, .nextCard = {58, 0}, .trickCard = {360, 270}},
    {.decorations = {{360, 136}, {330, 112}, {220, 130}, Direction::Up}, .score = {582, 52},
     .firstCard = {512, 22}, .nextCard = {-58, 0}, .trickCard = {360, 170}},
}}};
// clang-format on

}  // namespace

std::optional<Seat> holderOf(int slot) {
    // Slots count from 1, hence the shift: slot 6 gives 5 / 6 + 1 = seat 1, slot 7 gives 6 / 6 + 1
    // = seat 2.
    return slot < kTalonSlot ? std::optional(Seat((slot - 1) / kHandSize + 1)) : std::nullopt;
}

QPointF CardsPos(int slot) {
    if (const auto seat = holderOf(slot)) {
        return kChairs[*seat].firstCard + kChairs[*seat].nextCard * (slot - handSlot(*seat, 1));
    }
    if (slot < kFaceUpSlot) return kDeckPoint;
    if (slot == kFaceUpSlot) return kFaceUpPoint;
    // Whatever lies above the face-up slot is taken for a trick slot, and for the opponent's
    // unless it is the user's.
    return kChairs[slot == trickSlot(kOwnSeat) ? kOwnSeat : kOtherSeat].trickCard;
}

std::optional<int> ownPlaceAt(QPointF point) {
    for (int place = 1; place <= kHandSize; ++place) {
        if (onCard(CardsPos(handSlot(kOwnSeat, place)), point)) return place;
    }
    return std::nullopt;
}

std::vector<SeatLayout> seatLayouts() {
    return {kChairs[kOwnSeat].decorations, kChairs[kOtherSeat].decorations};
}

QPointF Pos2040(Seat seat) {
    return kChairs[seat].decorations.PosNaddavane;
}

QPointF scorePoint(Seat seat) {
    return kChairs[seat].score;
}

}  // namespace velmora::santase
