/*
 * Picks a call in answer to the partner's only call, from the hand's points, its suit lengths and
 * the highest bid so far. firstResponse() tries the weak jump first and then toOpening(), which
 * sends the situation to the rule for that kind of opening. A rule with nothing to offer returns
 * an empty wish. Many rules test the points from low to high, so a later band relies on the
 * earlier returns.
 */
#include "games/bridge/computer/bidding/responses.h"

#include "games/bridge/computer/bidding/common_calls.h"
#include "games/rules/first_of.h"

namespace velmora::bridge::bidding {
namespace {

/// A weak hand with a long suit jumps in it, whatever the partner has shown.
Wish weakJump(const Situation& s) {
    // Below one no trump, a jump to the three or four level outranks the last bid, so these calls
    // need no check through s.bid().
    if (s.hand.Points > 10 || s.BestAnons >= noTrump(1)) return std::nullopt;
    for (Suit suit : kSuits) {
        const int length = s.hand.Broi[suit];
        if (length >= 10) return gameIn(suit);
        if (length >= 8) return at(4, suit);
        // Six cards need 4 points or more: with 3, and no longer suit, the hand goes on to
        // toOpening().
        if (length == 7 || (length == 6 && s.hand.Points > 3)) return at(3, suit);
    }
    return std::nullopt;
}

// Never empty: it bids four no trumps while that is high enough and doubles otherwise, so it has
// to come last in a list of wishes.
Wish slamTry(const Situation& s) {
    return s.bidElseDouble(noTrump(4));
}

// Over two spades a heart raise goes to three hearts, over three hearts it becomes a double, and
// over three spades it goes to four hearts.
Wish competitiveRaise(const Situation& s, Suit suit) {
    return firstWish({s.insistOn(at(3, suit)), s.insistOn(at(4, suit))});
}

Wish raiseToGame(const Situation& s, Suit suit) {
    if (isMajor(suit)) return s.insistOn(gameIn(suit));
    return s.hand.Broi[suit] == 4 ? s.insistOn(noTrump(3)) : s.bid(gameIn(suit));
}

Wish toPreempt(const Situation& s, Suit suit) {
    const int points = s.hand.Points;
    if (points <= 12) return std::nullopt;
    // Two cards of support raise only under pressure: after three hearts from the partner and
    // three spades over it, four hearts is bid; with no bid over it, nothing.
    if (points <= 14) return when(s.hand.Broi[suit] >= 2, s.pushedTo(at(3, suit), at(4, suit)));
    return s.bid(points <= 18 ? gameIn(suit) : at(6, suit));
}

Wish toOneClub(const Situation& s) {
    const int points = s.hand.Points;
    const bool uncontested = s.BestAnons == kOneClub;
    if (points <= 7) return std::nullopt;
    if (points <= 10) {
        if (uncontested && s.hand.longestSuits().front() == Suit::Clubs) return at(2, Suit::Clubs);
        return cheapestLongSuit(s, SpadeTie::LeftToClubs);
    }
    if (points <= 12) return cheapestNoTrump(s);
    if (points <= 18) return jumpOrNoTrump(s);
    return firstWish({when(uncontested, noTrump(2)), when(s.BestAnons <= noTrump(2), noTrump(3)), slamTry(s)});
}

Wish supportOneOfASuit(const Situation& s, Suit suit) {
    const int points = s.hand.Points;
    if (points <= 5) return std::nullopt;
    if (points <= 10) return competitiveRaise(s, suit);
    return points <= 18 ? raiseToGame(s, suit) : s.bid(noTrump(4));
}

Wish toOneOfASuit(const Situation& s, Suit suit) {
    if (s.hand.Broi[suit] >= 4) return supportOneOfASuit(s, suit);
    const int points = s.hand.Points;
    if (points < (suit == Suit::Clubs ? 6 : 7)) return std::nullopt;
    if (points <= 9) return cheapestLongSuit(s, SpadeTie::Shown);
    if (points <= 12) return cheapestNoTrump(s);
    if (points <= 17) return jumpOrNoTrump(s);
    return isMajor(suit) && s.BestAnons <= noTrump(2) ? noTrump(3) : slamTry(s);
}

Wish toOneNoTrump(const Situation& s) {
    const int points = s.hand.Points;
    if (points <= 5) return std::nullopt;
    return points <= 15 ? longSuitAt(points <= 9 ? 2 : 3, s, SpadeTie::LeftToClubs) : slamTry(s);
}

Wish toNoTrumpOvercall(const Situation& s) {
    return firstWish({when(s.hand.hasPoints(7, 15), longSuitAt(3, s, SpadeTie::LeftToClubs)),
                      when(s.hand.Points >= 15, slamTry(s))});
}

Wish toStrongTwo(const Situation& s, Suit suit) {
    const int points = s.hand.Points;
    const int support = s.hand.Broi[suit];
    if (points >= 13) return slamTry(s);
    if (support <= 3)
        return points >= 8 ? longSuitAt(3, s, SpadeTie::Shown) : when(points >= 5, s.insistOn(noTrump(2)));
    if (points <= 6) return when(points >= 4, competitiveRaise(s, suit));
    return when(support == 4 || !isMajor(suit), raiseToGame(s, suit));
}

Wish toOpening(const Situation& s) {
    const int points = s.hand.Points;
    switch (openingOf(s.partner)) {
        case Opening::Preempt: return toPreempt(s, openedSuit(s.partner));
        case Opening::OneClub: return toOneClub(s);
        case Opening::OneOfASuit: return toOneOfASuit(s, openedSuit(s.partner));
        case Opening::OneNoTrump: return toOneNoTrump(s);
        case Opening::NoTrumpOvercall: return toNoTrumpOvercall(s);
        case Opening::StrongTwo: return toStrongTwo(s, openedSuit(s.partner));
        case Opening::TwoNoTrump:
            return points >= 11 ? slamTry(s) : when(points >= 5, longSuitAt(3, s, SpadeTie::Shown));
        case Opening::ThreeNoTrump: return when(points >= 5, slamTry(s));
        case Opening::SixNoTrump: return when(points >= 3, s.bid(noTrump(7)));
    }
    // Reached only by an opening without a case, since a rule that declines returns its empty wish
    // from within the switch.
    return std::nullopt;
}

}  // namespace

Wish firstResponse(const Situation& s) {
    return firstOf(s, weakJump, toOpening);
}

}  // namespace velmora::bridge::bidding
