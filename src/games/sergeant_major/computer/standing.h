#pragma once

#include <optional>
#include <vector>

#include "games/sergeant_major/rules/cards.h"

namespace velmora::sergeant_major {

/// A rule's answer: a card, or nothing if the rule does not apply.
using Choice = std::optional<Card>;

constexpr Choice onlyIf(bool condition, Choice choice) {
    return condition ? choice : std::nullopt;
}

/// How one seat stands in one suit against the other two hands, which it sees only as one. Places count from 1, the
/// seat's highest card.
class Standing {
public:
    Standing() = default;
    Standing(Suit suit, const Hands& hands, Seat seat, bool voidMarked);

    Suit suit() const { return suit_; }
    /// Some seat, possibly this one, has failed to follow the suit.
    bool voidMarked() const { return voidMarked_; }

    /// The number of cards in this hand, in the other two, and in all three.
    int own() const { return static_cast<int>(cards_.size()); }
    int out() const { return static_cast<int>(others_.size()); }
    int all() const { return own() + out(); }

    /// What the seat's length is measured against while it does not know how the suit is split.
    int halfFigure() const { return all() - (own() + 1) / 2; }

    Choice card(int place) const { return place >= 1 && place <= own() ? Choice(cards_[place - 1]) : std::nullopt; }
    Choice highest() const { return card(1); }
    Choice lowest() const { return card(own()); }
    /// The lowest card that beats one of the same suit.
    Choice lowestAbove(Card rival) const;

    /// How many cards in the other hands beat the card at that place. 0 also where the seat has no card.
    int higherOut(int place) const;
    /// The seat has a card at that place, and no other hand can beat it.
    bool master(int place) const { return card(place) && higherOut(place) == 0; }
    int masters() const;

    bool operator==(const Standing&) const = default;

private:
    Suit suit_ = Suit::Clubs;
    bool voidMarked_ = false;
    std::vector<Card> cards_;
    std::vector<Card> others_;
};

}  // namespace velmora::sergeant_major
