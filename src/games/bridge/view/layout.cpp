#include "games/bridge/view/layout.h"

#include <algorithm>

namespace velmora::bridge {
namespace {

struct Chair {
    SeatLayout decorations;
    /// A hand runs from its owner's left to his right.
    QPointF firstCard;
    QPointF nextCard;
    QPointF trickCard;
    /// As the dummy: the highest card of each suit, and the way from there to the middle of the table.
    PerSuit<QPointF> suitHeads;
    QPointF inward;
};

// clang-format off
constexpr PerPlayer<Chair> kChairs{{{
    {.decorations = {{52, 470}, {100, 442}, {390, 355}, Direction::Down},
     .firstCard = {150, 407}, .nextCard = {33, 0}, .trickCard = {360, 270},
     .suitHeads = {{{{210, 417}, {300, 417}, {420, 417}, {510, 417}}}}, .inward = {0, -1}},
    {.decorations = {{25, 412}, {130, 235}, {190, 240}, Direction::Left},
     .firstCard = {30, 118}, .nextCard = {0, 17}, .trickCard = {285, 220},
     .suitHeads = {{{{15, 82}, {15, 162}, {15, 242}, {15, 322}}}}, .inward = {1, 0}},
    {.decorations = {{585, 25}, {340, 112}, {390, 130}, Direction::Up},
     .firstCard = {484, 25}, .nextCard = {-22, 0}, .trickCard = {360, 170},
     .suitHeads = {{{{510, 15}, {420, 15}, {300, 15}, {210, 15}}}}, .inward = {0, 1}},
    {.decorations = {{688, 60}, {590, 235}, {550, 240}, Direction::Right},
     .firstCard = {700, 322}, .nextCard = {0, -17}, .trickCard = {435, 220},
     .suitHeads = {{{{700, 82}, {700, 162}, {700, 242}, {700, 322}}}}, .inward = {-1, 0}},
}}};
// clang-format on

/// A long suit is packed closer, so that none reaches the trick.
int spacingOf(int length) {
    return length <= 4 ? 25 : 90 / (length - 1) + 1;
}

std::vector<LaidCard> fanOut(const Hand& hand, Seat seat) {
    std::vector<LaidCard> cards;
    int slot = handSlot(seat, 1);
    for (const Card card : hand) {
        cards.push_back({card, seat, slot, CardsPos(slot)});
        ++slot;
    }
    return cards;
}

/// Moves the dummy's cards into a line for each suit.
void GetMor(std::vector<LaidCard>& cards, const Hand& hand) {
    PerSuit<int> laid;
    for (auto each = cards.rbegin(); each != cards.rend(); ++each) {
        const Chair& chair = kChairs[each->seat];
        const Suit suit = each->card.suit;
        each->point = chair.suitHeads[suit] + chair.inward * spacingOf(lengthOf(suit, hand)) * laid[suit]++;
    }
}

}  // namespace

QPointF CardsPos(int slot) {
    if (slot > kDeckSize) return kChairs[Seat(slot - kDeckSize)].trickCard;
    const Chair& chair = kChairs[Seat((slot - 1) / kHandSize + 1)];
    return chair.firstCard + chair.nextCard * ((slot - 1) % kHandSize);
}

bool isDealt(const CardPlaces& places, int slot) {
    return places.CardsPoint(slot) != kDeckPoint || (places.Move() && places.Mcard() == slot);
}

std::optional<Seat> exposedDummy(const Deal& deal, Phase phase) {
    if (phase < Phase::ShowingDummy || !deal.playStarted()) return std::nullopt;
    return deal.contract().Mor();
}

std::vector<LaidCard> layOutHands(const Deal& deal, Phase phase) {
    const bool asDealt = phase >= Phase::ShowingDeal;
    const Hands& hands = asDealt ? deal.NachalniKarti() : deal.hands();
    const auto dummy = exposedDummy(deal, phase);

    std::vector<LaidCard> cards;
    for (const Seat seat : allSeats(kPlayers)) {
        if (seat != dummy) std::ranges::copy(fanOut(hands[seat], seat), std::back_inserter(cards));
    }
    if (!dummy) return cards;

    std::vector<LaidCard> dummys = fanOut(hands[*dummy], *dummy);
    if (!asDealt) GetMor(dummys, hands[*dummy]);
    // The low cards lie on top, but for the user's: his suits run upward, and every card must show its top corner.
    if (dummy != kOwnSeat) std::ranges::reverse(dummys);
    std::ranges::copy(dummys, std::back_inserter(cards));
    return cards;
}

std::optional<LaidCard> cardAt(const std::vector<LaidCard>& cards, QPointF point) {
    const auto top =
        std::find_if(cards.rbegin(), cards.rend(), [&](const LaidCard& each) { return onCard(each.point, point); });
    return top == cards.rend() ? std::nullopt : std::optional(*top);
}

// When the deal is laid open after the play, the user's hand is whole again and ends at 603: the rows begin right of
// it, and a crosswise back on the thirteenth trick still ends inside the table's rim.
QPointF Vzeti(Side side, int trick) {
    return QPointF(597 + 7 * trick, side == Side::Us ? 402 : 425);
}

std::vector<SeatLayout> seatLayouts() {
    std::vector<SeatLayout> layouts;
    for (const Chair& chair : kChairs) layouts.push_back(chair.decorations);
    return layouts;
}

QPointF PosNaddavane(Seat seat) {
    return kChairs[seat].decorations.PosNaddavane;
}

}  // namespace velmora::bridge
