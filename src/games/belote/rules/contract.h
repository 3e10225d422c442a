#pragma once

#include <array>
#include <optional>

#include "games/rules/card.h"

namespace velmora::belote {

/// What a deal is played in, from the lowest to the highest. The values are the bid codes.
enum class Contract { Clubs = 1, Diamonds, Hearts, Spades, NoTrumps, AllTrumps };

inline constexpr std::array kContracts{Contract::Clubs,  Contract::Diamonds, Contract::Hearts,
                                       Contract::Spades, Contract::NoTrumps, Contract::AllTrumps};

constexpr int code(Contract contract) {
    return static_cast<int>(contract);
}

constexpr Contract contractIn(Suit suit) {
    return static_cast<Contract>(number(suit));
}

/// The suit that beats the others. Neither no trumps nor all trumps has one.
constexpr std::optional<Suit> trumpSuit(Contract contract) {
    if (contract > Contract::Spades) return std::nullopt;
    return static_cast<Suit>(code(contract));
}

/// Whether the suit ranks and counts as trumps do, as every suit does in all trumps.
constexpr bool ranksAsTrumps(Suit suit, Contract contract) {
    return contract == Contract::AllTrumps || contract == contractIn(suit);
}

/// The eight ranks of a suit, weakest first.
using RankOrder = std::array<Rank, 8>;

inline constexpr RankOrder kNaturalOrder{Rank::Seven, Rank::Eight, Rank::Nine, Rank::Ten,
                                         Rank::Jack,  Rank::Queen, Rank::King, Rank::Ace};
inline constexpr RankOrder kPlainOrder{Rank::Seven, Rank::Eight, Rank::Nine, Rank::Jack,
                                       Rank::Queen, Rank::King,  Rank::Ten,  Rank::Ace};
inline constexpr RankOrder kTrumpOrder{Rank::Seven, Rank::Eight, Rank::Queen, Rank::King,
                                       Rank::Ten,   Rank::Ace,   Rank::Nine,  Rank::Jack};

constexpr const RankOrder& rankOrder(Suit suit, Contract contract) {
    return ranksAsTrumps(suit, contract) ? kTrumpOrder : kPlainOrder;
}

/// The card's place in its suit, from 1 (the weakest) to 8.
int strength(Card card, Contract contract);

/// Whether `card` takes the trick from `best`, the card that holds it so far.
bool beats(Card card, Card best, Contract contract);

int cardPoints(Card card, Contract contract);

constexpr int lastTrickPoints(Contract contract) {
    return contract == Contract::NoTrumps ? 20 : 10;
}

}  // namespace velmora::belote
