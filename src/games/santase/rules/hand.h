#pragma once

#include <span>

#include "games/santase/rules/cards.h"

namespace velmora::santase {

inline constexpr int kHandSize = 6;

/// A seat's cards. Every client sorts them alike, so that a card can be named by its place, from 1.
using Hand = std::vector<Card>;

bool holds(std::span<const Card> cards, Card card);

/// Clubs, diamonds, hearts, spades, with the trumps last; each suit from its weakest card.
void SortCards(Hand& hand, Suit trumps);

/// The place of a card that the hand holds.
int PuskCard(const Hand& hand, Card card);

/// How many cards of the suit the hand holds.
int GetBrojKarti(const Hand& hand, Suit suit);

/// The highest card of a suit in a sorted hand.
std::optional<Card> CheckNGCard(const Hand& hand, Suit suit);
/// The lowest.
std::optional<Card> CheckNMCard(const Hand& hand, Suit suit);

}  // namespace velmora::santase
