#pragma once

#include "games/santase/rules/position.h"

namespace velmora::santase {

/// A rule's card, or nothing if the rule does not apply.
using Choice = std::optional<Card>;

/// The deal as the computer sees it when it is on turn. It sees the other hand, and which cards the talon has, but
/// not their order.
class Situation {
public:
    explicit Situation(const Position& position);

    const Position& position;
    const Seat seat;
    const Hand& own;
    const Hand& other;
    const Suit trumps;

    const std::optional<Card> ngkoz;   ///< Its highest trump.
    const std::optional<Card> nmkoz;   ///< Its lowest trump.
    const std::optional<Card> nmc;     ///< The card that it misses least; never an ace or a trump.
    const std::optional<Card> ck2040;  ///< The queen of its best marriage, once one may be announced.

    /// The card that it must answer.
    Card lead() const { return position.trick.at(0); }
    /// Its highest card of the led suit, if that beats the lead.
    std::optional<Card> winnerInSuit() const;

    Card trump(Rank rank) const { return {trumps, rank}; }
    bool held(Card card) const { return holds(own, card); }
    Choice ifHeld(Card card) const { return held(card) ? Choice(card) : std::nullopt; }
    /// The card lies in the talon, face down or up.
    bool CheckTeste(Card card) const { return holds(position.talon, card) || position.faceUp == card; }
    /// The card has been played.
    bool gone(Card card) const { return !held(card) && !holds(other, card) && !CheckTeste(card); }

    /// Whether a card is a master: the other seat has no higher one of its suit, nor can it draw one blind.
    /// Nothing beats a card that is not there.
    bool CheckVlastnaKarta(std::optional<Card> card) const;

    int points() const { return position.m_rez[seat]; }
    /// What its best marriage would bring.
    int marriageBonus() const;
    /// Whether that many more points win the deal.
    bool winsWith(int gain) const { return points() + gain >= kWinningPoints; }

    /// A rule that asks for a card which the hand lacks plays the hand's first.
    Card orFirstCard(std::optional<Card> card) const { return card.value_or(own.at(0)); }
};

}  // namespace velmora::santase
