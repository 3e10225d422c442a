#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "games/bridge/rules/sides.h"
#include "games/rules/full_pack.h"

namespace velmora::bridge {

using full_pack::cardCode, full_pack::cardFromCode, full_pack::holds, full_pack::Trumps;
using full_pack::Deck, full_pack::deckFromCodes, full_pack::kDeckSize, full_pack::RandCards;

inline constexpr int kHandSize = 13;

/// A seat's cards from its left to its right. A played card's gap closes; trumps stay in their suit's place.
using Hand = std::vector<Card>;
using Hands = PerPlayer<Hand>;

/// Seat 1 has the first thirteen cards, seat 2 the next, and so on.
Hands handsOf(const Deck& deck);

/// The codes of thirteen slots for each seat, 0 for an empty one, as the client at `viewer` must get them: its own
/// cards first.
std::array<int, kDeckSize> slotCodes(const Hands& hands, Seat viewer = kOwnSeat, Trumps trumps = {});

/// 4 for an ace, 3 for a king, 2 for a queen, 1 for a jack.
constexpr int highCardPoints(Card card) {
    return card.rank > Rank::Ten ? number(card.rank) - number(Rank::Ten) : 0;
}
int highCardPoints(std::span<const Card> cards);

int lengthOf(Suit suit, std::span<const Card> cards);

/// A sorted hand from "AK32.QJ.T98.7654": spades, hearts, diamonds, clubs. Throws on anything else, so it is not for
/// outside input.
Hand parseHand(std::string_view text);

}  // namespace velmora::bridge
