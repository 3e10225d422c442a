#pragma once

#include <array>
#include <optional>
#include <span>

#include "core/random.h"
#include "games/belote/rules/hand.h"

namespace velmora::belote {

inline constexpr int kDeckSize = kPlayers * kHandSize;

/// The shuffled pack: seat 1's eight cards, then seat 2's, and so on.
using Deck = std::array<Card, kDeckSize>;

/// The shuffle.
Deck RandCards(Random& random);

/// The deck that these natural codes spell, if they are those of 32 different cards.
std::optional<Deck> deckFromCodes(std::span<const int> codes);

/// The deck in natural codes, as it travels.
std::array<int, kDeckSize> deckCodes(const Deck& deck);

}  // namespace velmora::belote
