#pragma once

#include <array>
#include <span>

#include "games/bridge/computer/play/holding.h"
#include "games/bridge/rules/deal.h"

namespace velmora::bridge::play {

/// The unplayed cards of one suit, as a seat knows them.
struct SuitPicture {
    Holding own;
    /// Those of the one other hand that the seat looks at.
    Holding open;
    /// Those of the other two hands, taken together.
    Holding hidden;

    /// The number of cards left in all four hands.
    int BroiOstavashti() const { return own.size() + open.size() + hidden.size(); }
    /// The card at that place among them, the master being 1.
    Code BestCards(int place) const { return (own + open + hidden).nth(place); }

    /// Who has the card at that place.
    bool ownHas(int place) const { return own.holds(BestCards(place)); }
    bool openHas(int place) const { return open.holds(BestCards(place)); }

    /// How many hidden cards beat the hand's highest card (1), its second (2) and so on. They all beat a missing card.
    int overOwn(int place) const { return hidden.countAbove(own.nth(place)); }
    int overOpen(int place) const { return hidden.countAbove(open.nth(place)); }

    Code high() const { return own.highest(); }
    Code low() const { return own.lowest(); }
};

/// The unplayed cards, suit by suit. The trumps form a fifth suit and leave their own place among the four empty.
class Picture {
public:
    Picture(const Deal& deal, Seat own, Seat open);

    /// By its number in the cards' codes.
    const SuitPicture& suit(int number) const { return suits_.at(number - 1); }
    const SuitPicture& trumps() const { return suit(kTrumps); }

    /// Clubs, diamonds, hearts, spades: the order in which every rule tries them.
    std::span<const SuitPicture> sideSuits() const { return allSuits().first(kSuits.size()); }
    /// The same, and then the trumps.
    std::span<const SuitPicture> allSuits() const { return suits_; }

private:
    std::array<SuitPicture, kTrumps> suits_;
};

/// The card that the rule gives for the first of the items for which it gives one.
template <class Items, class Rule>
Code firstIn(const Items& items, Rule rule) {
    for (const auto& item : items) {
        if (const Code card = rule(item)) return card;
    }
    return kNoCard;
}

/// The seat's lowest card of the first side suit that it holds and that passes the test.
template <class Test>
Code lowWhere(const Picture& picture, Test passes) {
    return firstIn(picture.sideSuits(), [&](const SuitPicture& suit) { return onlyIf(passes(suit), suit.low()); });
}

/// The same with its highest card.
template <class Test>
Code highWhere(const Picture& picture, Test passes) {
    return firstIn(picture.sideSuits(), [&](const SuitPicture& suit) { return onlyIf(passes(suit), suit.high()); });
}

}  // namespace velmora::bridge::play
