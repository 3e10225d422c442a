#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "core/random.h"
#include "games/belote/computer/memory.h"
#include "games/belote/rules/auction.h"

namespace velmora::belote {

/// What a rule of play answers: a card, or nothing, to leave the choice to the next rule.
using Choice = std::optional<Card>;

enum class Position { Lead, Second, Third, Fourth };

/// All that the seat to play goes by, and the questions that its rules ask. Computer players see every hand.
///
/// A card is "out" while some hand holds it, the seat's own included; the cards on the table are not out.
struct Situation {
    const Hands& hands;
    const Auction& auction;
    const Trick& trick;
    Memory& memory;
    Random& random;

    const Contract contract = auction.Naddavane().value();
    const Seat seat = trick.KoiENaRed();
    const Seat next = nextSeat(seat);
    const Seat partner = partnerOf(seat);
    const Seat previous = previousSeat(seat);
    /// The seat's own cards.
    const Hand& cards = hands[seat];
    /// Tricks completed.
    const int hand = kHandSize - static_cast<int>(cards.size());

    Position position() const { return static_cast<Position>(trick.cards.size()); }
    Suit led() const { return trick.ParviPuska().suit; }
    /// The trump suit of a suit contract.
    Suit trumps() const { return trumpSuit(contract).value(); }
    bool isTrump(Card card) const { return card.suit == trumpSuit(contract); }
    bool trumpLed() const { return isTrump(trick.ParviPuska()); }
    bool partnerHoldsTrick() const { return trick.Vziatka(contract); }
    bool cannotFollow() const { return GetBrojKarti(led()) == 0; }

    int strengthOf(Card card) const { return strength(card, contract); }

    bool bid(Seat bidder, Suit suit) const { return auction.Pkazal(bidder, contractIn(suit)); }
    bool opponentBid(Suit suit) const { return bid(next, suit) || bid(previous, suit); }
    bool bidContract(Seat bidder) const { return auction.Pkazal(bidder, contract); }

    /// The seat's cards of a suit, weakest first.
    std::span<const Card> own(Suit suit) const { return cardsOfSuit(cards, suit); }
    bool holds(Card card) const { return belote::holds(cards, card); }
    bool holds(Seat holder, Card card) const { return belote::holds(hands[holder], card); }
    /// The first of these ranks that the seat holds in the suit.
    Choice firstHeld(Suit suit, std::initializer_list<Rank> ranks) const;

    /// How many cards of the suit the seat holds, or another seat.
    int GetBrojKarti(Suit suit) const { return GetBrojKarti(suit, seat); }
    int GetBrojKarti(Suit suit, Seat holder) const { return static_cast<int>(cardsOfSuit(hands[holder], suit).size()); }
    int countOut(Suit suit) const;
    int countElsewhere(Suit suit) const { return countOut(suit) - GetBrojKarti(suit); }

    /// The seat's highest card of the suit.
    Choice CheckNGCard(Suit suit) const;
    /// The seat's lowest card of the suit.
    Choice CheckNMCard(Suit suit) const;
    /// The seat's lowest card of all: any plain card before a trump, clubs first among equals.
    Card MinCard() const;

    /// Whether the card is still out.
    bool CheckCard(Card card) const;
    bool inAnotherHand(Card card) const { return CheckCard(card) && !holds(card); }
    /// Whether the card is master: no higher card of its suit is out. It may still lose to one on the table.
    bool CheckVlastnaKarta(Card card) const;
    /// The master card of the suit, if the seat holds it.
    Choice master(Suit suit) const;

    /// The highest card of its suit that is out below this one.
    Choice nextOutBelow(Card card) const;
    /// The seat holds the card and the next one out below it, so that it can part with either.
    bool holdsWithNext(Card card) const;
};

/// The answer of a rule for the first suit, from clubs to spades, for which it has one.
template <class Rule>
Choice firstSuit(Rule rule) {
    for (Suit suit : kSuits) {
        if (const Choice card = rule(suit)) return card;
    }
    return std::nullopt;
}

inline Choice onlyIf(bool condition, Choice card) {
    return condition ? card : std::nullopt;
}

}  // namespace velmora::belote
