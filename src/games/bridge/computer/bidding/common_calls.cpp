/*
 * Picks suit and no-trump bids for the bidding rules. Candidates are tried in order of preference,
 * and an empty Wish tells the caller that none will do.
 */
#include "games/bridge/computer/bidding/common_calls.h"

namespace velmora::bridge::bidding {
namespace {

std::vector<Suit> suitsToShow(const HandValues& hand, SpadeTie tie) {
    std::vector<Suit> suits = hand.longestSuits();
    // A three-way tie that includes a red suit keeps its spades.
    if (tie == SpadeTie::LeftToClubs && suits == std::vector{Suit::Clubs, Suit::Spades}) suits.pop_back();
    return suits;
}

/// Four spades are not bid at the two level beside four cards in a red suit.
bool worthTwoLevel(const HandValues& hand, Suit suit) {
    const int length = hand.Broi[suit];
    // Four spades beside 3-3-3 pass, but four spades and four hearts do not.
    return suit != Suit::Spades || length >= 5 ||
           (length > hand.Broi[Suit::Diamonds] && length > hand.Broi[Suit::Hearts]);
}

}  // namespace

Wish cheapestNoTrump(const Situation& s) {
    return firstWish({s.insistOn(noTrump(1)), s.bidOrDouble(noTrump(2)), s.pushedTo(noTrump(2), noTrump(3))});
}

Wish equallyLongSuit(const Situation& s, int level, Suit suit) {
    // Suits are tried from the lowest up, so the cheapest tied one wins.
    for (Suit higher : kSuits) {
        if (higher <= suit || s.hand.Broi[higher] != s.hand.Broi[suit]) continue;
        if (const Wish wish = s.bidOrDouble(at(level, higher))) return wish;
    }
    return std::nullopt;
}

Wish cheapestLongSuit(const Situation& s, SpadeTie tie) {
    for (Suit suit : suitsToShow(s.hand, tie)) {
        if (const Wish wish = s.bidOrDouble(at(1, suit))) return wish;
        if (s.pushedTo(at(1, suit), at(2, suit)) && worthTwoLevel(s.hand, suit)) {
            // Before going up a level, a higher suit of the same length gets its chance at the one
            // level.
            return equallyLongSuit(s, 1, suit).value_or(at(2, suit));
        }
    }
    return std::nullopt;
}

Wish longSuitAt(int level, const Situation& s, SpadeTie tie) {
    for (Suit suit : suitsToShow(s.hand, tie)) {
        if (const Wish wish = s.bidOrDouble(at(level, suit))) return wish;
        if (s.pushedTo(at(level, suit), noTrump(level)))
            return equallyLongSuit(s, level, suit).value_or(noTrump(level));
    }
    return std::nullopt;
}

Wish jumpOrNoTrump(const Situation& s) {
    for (Suit suit : s.hand.longestSuits()) {
        // With no bid yet this holds for the first suit. Over one diamond, tied clubs and hearts
        // give two hearts.
        if (s.BestAnons <= at(1, suit)) return at(2, suit);
    }
    return firstWish({s.bidOrDouble(noTrump(2)), s.bid(noTrump(3))});
}

}  // namespace velmora::bridge::bidding
