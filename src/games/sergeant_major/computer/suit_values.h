#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "games/sergeant_major/rules/cards.h"

namespace velmora::sergeant_major {

/// The declarer's cards of one suit, those of the talon included, each with a value that says how much he would like
/// to keep it. Places count from 1, the highest card. Points for a place that the suit does not reach are lost.
class SuitValues {
public:
    /// Every card starts at its rank.
    SuitValues(std::span<const Card> cards, Suit suit) : cards_(cardsOfSuit(cards, suit)) {
        for (Card card : cards_) values_.push_back(number(card.rank));
    }

    int length() const { return static_cast<int>(cards_.size()); }

    /// Lower than every rank where the suit has no card.
    Rank rank(int place) const { return place <= length() ? cards_[place - 1].rank : Rank{}; }

    /// Adds the points one by one to the cards from `place` down.
    void add(int place, std::initializer_list<int> points) {
        for (int each : points) {
            if (place <= length()) values_[place - 1] += each;
            ++place;
        }
    }

    /// Adds the same points to every card from `place` down.
    void addToEach(int points, int place = 1) {
        for (; place <= length(); ++place) values_[place - 1] += points;
    }

    /// Throws for a card that is not there.
    int valueOf(Card card) const { return values_.at(std::ranges::find(cards_, card) - cards_.begin()); }

    bool operator==(const SuitValues&) const = default;

private:
    std::vector<Card> cards_;
    std::vector<int> values_;
};

}  // namespace velmora::sergeant_major
