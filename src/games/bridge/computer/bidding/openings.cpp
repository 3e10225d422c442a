/*
 * Chooses an opening or overcall in two steps: preempt looks at long suits, and if it yields
 * nothing, byPoints sorts the hand by its high-card points. A hand with six hearts holding 5
 * points, and 13 in all, therefore tries three hearts before one heart. An empty result is left
 * for the caller to turn into a pass.
 */
#include "games/bridge/computer/bidding/openings.h"

#include <algorithm>

#include "games/bridge/computer/bidding/common_calls.h"
#include "games/rules/first_of.h"

namespace velmora::bridge::bidding {
namespace {

using enum Suit;

bool worthThreeLevelPreempt(const HandValues& hand, Suit suit) {
    if (hand.Broi[suit] == 6) return hand.BroiTo4ki[suit] >= 3 && hand.hasPoints(6, 14);
    // From seven cards on, clubs need no points at all, and diamonds may hold up to 16.
    return hand.Broi[suit] > 6 && hand.hasPoints(suit == Clubs ? 0 : 6, suit == Diamonds ? 16 : 14);
}

Wish preemptIn(const Situation& s, Suit suit) {
    const int length = s.hand.Broi[suit];
    if (length >= 11 && !isMajor(suit)) return s.bidOrDouble(at(5, suit));
    if (length >= 9) return s.bidOrDouble(at(4, suit));
    return when(worthThreeLevelPreempt(s.hand, suit), firstWish({s.bidOrDouble(at(3, suit)), s.bid(at(4, suit))}));
}

Wish preempt(const Situation& s) {
    return firstWish({preemptIn(s, Clubs), preemptIn(s, Diamonds), preemptIn(s, Hearts), preemptIn(s, Spades)});
}

/// Of equally long suits the lower is opened, unless the higher has four points more. Clubs win no tie.
bool opens(const HandValues& hand, Suit longest) {
    const auto ties = [&](Suit other) { return hand.Broi[other] == hand.Broi[longest]; };
    // With four diamonds and four hearts, 3 points against 7 opens hearts, but 3 against 6 opens
    // diamonds.
    const auto beats = [&](Suit suit, Suit lower) {
        return hand.Broi[suit] == hand.Broi[lower] && hand.BroiTo4ki[suit] >= hand.BroiTo4ki[lower] + 4;
    };
    if (longest == Clubs) return !ties(Diamonds) && !ties(Hearts) && !ties(Spades);
    if (longest == Diamonds) return !beats(Hearts, Diamonds) && !beats(Spades, Diamonds);
    // Hearts can pass this test even when tied with diamonds, but longestSuits lists diamonds
    // first, so hearts then serve as the second choice.
    if (longest == Hearts) return beats(Hearts, Diamonds) || !beats(Spades, Hearts);
    return (!ties(Diamonds) && !ties(Hearts)) || beats(Spades, Diamonds) || beats(Spades, Hearts);
}

Wish oneOfASuit(const Situation& s) {
    for (Suit suit : s.hand.longestSuits()) {
        if (!opens(s.hand, suit)) continue;
        if (const Wish wish = s.bidOrDouble(at(1, suit))) return wish;
        // byPoints sends 12 to 14 points here, so it is 12 that needs a five-card suit.
        const bool worthOvercall = s.hand.Points >= 13 || s.hand.Broi[suit] >= 5;
        if (worthOvercall && s.bid(at(2, suit))) return equallyLongSuit(s, 1, suit).value_or(at(2, suit));
    }
    return std::nullopt;
}

Wish strongTwo(const Situation& s) {
    const Suit suit = s.hand.longestSuits().front();
    return firstWish({
        when(s.BestAnons <= at(1, suit), at(2, suit)),
        when(s.hand.Points < 19, s.bidOrDouble(noTrump(1))),
        when(s.BestAnons == at(2, suit), kDouble),
        s.bid(noTrump(2)),
        s.bid(at(3, suit)),
        s.bid(noTrump(3)),
    });
}

/// 4-3-3-3, with little in the four-card suit.
bool flat(const HandValues& hand) {
    // With thirteen cards, a shortest suit of three leaves one suit of four, and front() is that
    // suit.
    return std::ranges::min(hand.Broi) == 3 && hand.BroiTo4ki[hand.longestSuits().front()] < 4;
}

Wish byPoints(const Situation& s) {
    const int points = s.hand.Points;
    if (points <= 10) return std::nullopt;
    if (points == 11) return s.bidOrDouble(kOneClub);
    if (points <= 14) return oneOfASuit(s);
    if (points <= 16) return cheapestNoTrump(s);
    if (points <= 18 || (points == 19 && !flat(s.hand))) return strongTwo(s);
    if (points <= 24) return firstWish({s.bidOrDouble(noTrump(2)), s.bidElseDouble(noTrump(3))});
    if (points <= 32) return s.bidElseDouble(noTrump(3));
    // 33 and 34 points bid six, 35 and more seven.
    return s.bidElseDouble(noTrump(points <= 34 ? 6 : 7));
}

}  // namespace

Wish opening(const Situation& s) {
    return firstOf(s, preempt, byPoints);
}

}  // namespace velmora::bridge::bidding
