#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "games/rules/full_pack.h"
#include "games/sergeant_major/rules/seats.h"

namespace velmora::sergeant_major {

using full_pack::Deck, full_pack::deckFromCodes, full_pack::kDeckSize, full_pack::RandCards;
using full_pack::holds, full_pack::Trumps;

inline constexpr int kHandSize = 16;
inline constexpr int kTalonSize = 4;

/// A seat's cards from its first slot on. A played card's gap closes.
using Hand = std::vector<Card>;
using Hands = PerPlayer<Hand>;

/// The four cards that are left over. They are never played.
using Talon = std::array<Card, kTalonSize>;

/// The card's number on the wire: suit x 100 + rank, but 1000 + rank for a trump.
constexpr int cardCode(Card card, Trumps trumps = {}) {
    return card.suit == trumps ? 1000 + number(card.rank) : card.faceId();
}

/// The card with that code, if there is one. A trump answers to both of its codes, because the declarer's client
/// changes to the second sooner than the others do.
std::optional<Card> cardFromCode(int code, Trumps trumps = {});

/// Orders by code: clubs to spades, the trumps last, each suit from the two to the ace.
void SortCards(std::span<Card> cards, Trumps trumps = {});

PerSuit<int> suitLengths(std::span<const Card> cards);

/// The cards of one suit, highest first.
std::vector<Card> cardsOfSuit(std::span<const Card> cards, Suit suit);

}  // namespace velmora::sergeant_major
