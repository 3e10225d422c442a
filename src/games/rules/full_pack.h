#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/random.h"
#include "games/rules/card.h"

/// What the trick games with 52 cards have in common: the pack, its codes, following suit and taking a trick.
namespace velmora::full_pack {

inline constexpr int kDeckSize = 52;

using Deck = std::array<Card, kDeckSize>;

/// The trump suit; none at no trumps, and before play has begun.
using Trumps = std::optional<Suit>;

/// The shuffle.
Deck RandCards(Random& random);

/// The card's number on the wire: suit x 100 + rank, but 500 + rank for a trump, which so outranks every other card.
constexpr int cardCode(Card card, Trumps trumps = {}) {
    return card.suit == trumps ? 500 + number(card.rank) : card.faceId();
}

/// The card with that code, if there is one. A trump does not answer to the code that it had before play began.
std::optional<Card> cardFromCode(int code, Trumps trumps = {});

/// The deck that these codes spell, if they are those of 52 different cards.
std::optional<Deck> deckFromCodes(std::span<const int> codes);

bool holds(std::span<const Card> cards, Card card);

/// The cards of the hand that may go to the trick, in the hand's order: the led suit, or any from a hand without it.
std::vector<Card> legalCards(std::span<const Card> hand, std::span<const Card> trick);

/// Which card holds the trick, the led one being 0: the highest trump, else the highest card of the led suit.
int winningIndex(std::span<const Card> trick, Trumps trumps);

}  // namespace velmora::full_pack
