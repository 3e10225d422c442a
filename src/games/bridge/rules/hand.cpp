/*
 * Converts hands between a deck, numbered slots and text, and counts their points and suit
 * lengths.
 */
#include "games/bridge/rules/hand.h"

#include <algorithm>
#include <string>

namespace velmora::bridge {

Hands handsOf(const Deck& deck) {
    Hands hands;
    for (Seat seat : allSeats(kPlayers)) {
        const auto cards = std::span(deck).subspan((seat.number() - 1) * kHandSize, kHandSize);
        hands[seat].assign(cards.begin(), cards.end());
    }
    return hands;
}

std::array<int, kDeckSize> slotCodes(const Hands& hands, Seat viewer, Trumps trumps) {
    std::array<int, kDeckSize> codes{};
    for (Seat seat : allSeats(kPlayers)) {
        // The viewer's own seat counts as 1 and so fills slots 0 to 12. Slots past the end of a
        // shorter hand stay 0.
        int slot = (seat.seenFrom(viewer, kPlayers).number() - 1) * kHandSize;
        for (Card card : hands[seat]) codes.at(slot++) = cardCode(card, trumps);
    }
    return codes;
}

int highCardPoints(std::span<const Card> cards) {
    int points = 0;
    for (Card card : cards) points += highCardPoints(card);
    return points;
}

int lengthOf(Suit suit, std::span<const Card> cards) {
    return static_cast<int>(std::ranges::count(cards, suit, &Card::suit));
}

Hand parseHand(std::string_view text) {
    constexpr std::string_view kSuitLetters = "SHDC";
    Hand hand;
    std::size_t suit = 0;
    for (char letter : text) {
        // A dot moves on to the next suit, and a dash adds nothing, so it can stand for a void. A
        // card after a fourth dot makes at() throw.
        if (letter == '.') {
            ++suit;
        } else if (letter != '-') {
            hand.push_back(parseCard(std::string{letter, kSuitLetters.at(suit)}).value());
        }
    }
    std::ranges::sort(hand);
    return hand;
}

}  // namespace velmora::bridge
