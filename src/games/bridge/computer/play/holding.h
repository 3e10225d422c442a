#pragma once

#include <algorithm>
#include <bit>
#include <compare>

namespace velmora::bridge::play {

/// The number of the suit that the trumps form during the play.
inline constexpr int kTrumps = 5;

/// A card by its code during the play, or no card. Codes order a suit by rank and put every trump above every other
/// card; no card is below them all, so that it sets no bar.
struct Code {
    int value = 0;

    constexpr int suit() const { return value / 100; }
    constexpr int rank() const { return value % 100; }
    constexpr bool isTrump() const { return suit() == kTrumps; }

    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const Code&) const = default;
};

inline constexpr Code kNoCard;

constexpr Code onlyIf(bool condition, Code card) {
    return condition ? card : kNoCard;
}

/// Some cards of one suit. Asking for a card that is not among them gives no card.
class Holding {
public:
    constexpr void add(Code card) {
        suit_ = card.suit();
        ranks_ |= 1U << card.rank();
    }

    constexpr int size() const { return std::popcount(ranks_); }
    constexpr bool empty() const { return ranks_ == 0; }
    constexpr bool holds(Code card) const { return card.suit() == suit_ && (ranks_ >> card.rank() & 1U) != 0; }

    /// Counted from the top, the highest being 1.
    constexpr Code nth(int place) const {
        unsigned ranks = ranks_;
        for (; place > 1; --place) ranks -= std::bit_floor(ranks);
        return lowestOf(std::bit_floor(ranks));
    }
    constexpr Code highest() const { return nth(1); }
    constexpr Code lowest() const { return lowestOf(ranks_); }

    /// The cheapest card that beats the bar, or both bars.
    constexpr Code lowestAbove(Code bar, Code otherBar = kNoCard) const {
        return lowestOf(ranksAbove(std::max(bar, otherBar)));
    }
    constexpr int countAbove(Code bar) const { return std::popcount(ranksAbove(bar)); }

    friend constexpr Holding operator+(Holding a, Holding b) {
        a.suit_ = std::max(a.suit_, b.suit_);
        a.ranks_ |= b.ranks_;
        return a;
    }

private:
    constexpr unsigned ranksAbove(Code bar) const {
        if (bar.suit() != suit_) return bar.suit() < suit_ ? ranks_ : 0;
        return ranks_ & ~((2U << bar.rank()) - 1);
    }
    constexpr Code lowestOf(unsigned ranks) const {
        return onlyIf(ranks != 0, {suit_ * 100 + std::countr_zero(ranks)});
    }

    int suit_ = 0;
    unsigned ranks_ = 0;
};

}  // namespace velmora::bridge::play
