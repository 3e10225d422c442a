#pragma once

#include <optional>
#include <span>
#include <vector>

#include "games/belote/rules/contract.h"
#include "games/belote/rules/sides.h"

namespace velmora::belote {

inline constexpr int kHandSize = 8;
/// How many of its cards a seat has seen when it bids.
inline constexpr int kFirstDealing = 5;

/// A seat's cards from its left to its right. Places count from 1. A move travels as a place, so every client keeps
/// every hand in the same order.
using Hand = std::vector<Card>;
using Hands = PerPlayer<Hand>;

bool holds(std::span<const Card> cards, Card card);

/// The place of a card in the hand.
std::optional<int> PuskCard(Card card, const Hand& hand);

/// Orders the first five cards for the bidding: by suit, then from the 7 to the ace.
void SortCards(Hand& hand);

/// Orders the hand for play: by suit with the trump suit last, then by strength.
void SortCards(Hand& hand, Contract contract);

/// The cards of one suit, weakest first, in a hand that is ordered for play.
std::span<const Card> cardsOfSuit(const Hand& hand, Suit suit);

}  // namespace velmora::belote
