#pragma once

#include <span>

#include "core/random.h"
#include "games/santase/rules/cards.h"

namespace velmora::santase {

inline constexpr int kDeckSize = 24;

/// The cards as they are dealt: seat 1's six, seat 2's six, the talon from its top, and the face-up card.
using Deck = std::array<Card, kDeckSize>;

/// A shuffled deck.
Deck RandCards(Random& random);

std::vector<int> deckCodes(const Deck& deck);
/// Nothing unless these are the deal codes of the 24 cards.
std::optional<Deck> deckFromCodes(std::span<const int> codes);

}  // namespace velmora::santase
