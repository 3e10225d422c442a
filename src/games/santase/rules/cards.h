#pragma once

#include <algorithm>

#include "games/rules/card.h"

/// The 24 cards: what they are worth, and the two codes by which they travel.
namespace velmora::santase {

/// The ranks of a suit, from the weakest.
inline constexpr std::array kRanks{Rank::Nine, Rank::Jack, Rank::Queen, Rank::King, Rank::Ten, Rank::Ace};

/// From 1 for a nine to 6 for an ace.
constexpr int strength(Card card) {
    return static_cast<int>(std::ranges::find(kRanks, card.rank) - kRanks.begin()) + 1;
}

/// What a card counts in a trick.
constexpr int GetCardPoint(Card card) {
    constexpr std::array kPoints{0, 2, 3, 4, 10, 11};
    return kPoints.at(strength(card) - 1);
}

/// The other card of a queen's or a king's marriage.
constexpr std::optional<Card> spouseOf(Card card) {
    if (card.rank == Rank::Queen) return Card{card.suit, Rank::King};
    if (card.rank == Rank::King) return Card{card.suit, Rank::Queen};
    return std::nullopt;
}

/// The deal code: ten times the suit, and 1 to 6 for 9, 10, J, Q, K, A.
int dealCode(Card card);
std::optional<Card> fromDealCode(int code);

/// The rank code, by which a hand is sorted: ten times the suit, or 100 for a trump, and the card's strength.
int ReturnSortCards(Card card, Suit trumps);
std::optional<Card> fromRankCode(int code, Suit trumps);

}  // namespace velmora::santase
