/*
 * Prices a discard by what the hand would lose with the lowest card of a suit, and throws where
 * the price is least. The price depends first on how many cards out beat that lowest card; from
 * four upwards, what counts is how it guards or lengthens the suit's higher cards. Trumps are then
 * priced out of reach, and short side suits are made cheaper for a hand that can ruff. Nothing is
 * kept between calls. Only a suit with at least one card may be priced.
 */
#include "games/sergeant_major/computer/discards.h"

#include "games/sergeant_major/computer/steps.h"

namespace velmora::sergeant_major {
namespace {

/// A seat with trumps gains by emptying a weak side suit.
int shortSuitScore(const Standing& suit) {
    // The results here are zero or negative, and a lower score makes the suit more likely to be
    // thrown. A lone card with two higher ones out, and four out in all, gets -5000.
    const int above = suit.higherOut(1);
    const bool plentyOut = suit.out() >= 4;
    if (suit.own() == 1 && above >= 2) return plentyOut ? -5000 : -2000;
    if (suit.own() == 1 && above == 1) return plentyOut ? -500 : -1500;
    // A lone master falls through to here and gets no discount, nor does a suit of three or more.
    if (suit.own() != 2) return 0;
    if (above >= 3) return -1000;
    if (above == 2) return plentyOut ? -400 : -800;
    // A doubleton with exactly one card above its top gets nothing, so its guard is not thrown for
    // the sake of a ruff.
    return pointsIf(above == 0 && !suit.master(2), -500);
}

// The rest goes by how many cards in the other hands beat the one that would be thrown.

int masterScore(const Standing& suit, int cardCount) {
    const int out = suit.out();
    // From the third card out, each adds another 500, so five cards out add 1500 in the last term.
    return 300 + stepped(cardCount, {{3, 600}, {6, 1800}}) + stepped(out, {{1, 1200}, {2, 2000}}) +
           pointsIf(out >= 3, 500 * (out - 2));
}

int underOneScore(const Standing& suit) {
    const int out = suit.out();
    if (suit.own() == 1) return stepped(out, {{3, 700}, {6, 700}});
    if (suit.own() >= 3) return 600 + stepped(out, {{2, 700}, {4, 800}, {6, 900}});
    // Exactly two cards are held here. Under a master the lower one can go more cheaply; otherwise
    // the single higher card out beats both, and the throw would leave the top card bare.
    if (suit.master(1)) return 500 + stepped(out, {{2, 800}, {4, 800}, {6, 800}});
    return 1000 + stepped(out, {{2, 1000}, {4, 1000}, {6, 1000}});
}

int underTwoScore(const Standing& suit) {
    const int out = suit.out();
    if (suit.own() == 1) return stepped(out, {{4, 300}, {7, 300}});
    if (suit.own() == 3) return stepped(out, {{3, 200}, {5, 500}, {7, 900}});
    if (suit.own() >= 4) return (suit.own() >= 7 ? 800 : 400) + stepped(out, {{3, 400}, {5, 600}, {7, 900}});
    // Only doubletons reach this switch. The top card cannot have more above it than the lower one
    // has, so default means two.
    switch (suit.higherOut(1)) {
        case 0: return 100 + stepped(out, {{4, 700}, {7, 400}});
        case 1: return 100 + stepped(out, {{2, 200}, {4, 600}, {7, 800}});
        default: return 100 + stepped(out, {{2, 100}, {4, 500}, {7, 900}});
    }
}

int underThreeScore(const Standing& suit) {
    const int out = suit.out();
    if (suit.own() == 1) return stepped(out, {{5, 90}, {10, 60}});
    if (suit.own() == 3) return stepped(out, {{2, 400}, {4, 300}, {7, 200}});
    if (suit.own() >= 4) return stepped(out, {{2, 400}, {4, 400}, {7, 200}});
    switch (suit.higherOut(1)) {
        case 0: return stepped(out, {{4, 100}, {7, 80}});
        case 1: return stepped(out, {{3, 800}, {6, 500}});
        case 2: return stepped(out, {{3, 300}, {6, 200}});
        default: return stepped(out, {{3, 60}, {6, 20}});
    }
}

// A card with four or more above it is worth only what it does for the suit's top cards.

int guardOfTwoScore(const Standing& suit) {
    // A master needs no guard and scores 0 through default. With one card above the top, the small
    // card is the guard that keeps the top from falling to it.
    switch (suit.higherOut(1)) {
        case 1: return stepped(suit.out(), {{2, 700}, {4, 500}});
        case 2: return stepped(suit.out(), {{3, 150}, {6, 350}});
        case 3: return stepped(suit.out(), {{8, 30}});
        default: return 0;
    }
}

int guardOfThreeScore(const Standing& suit, int cardCount) {
    // Either limit is enough by itself. With four cards out and eleven in hand, case 3 below gives
    // 150 + 200 = 350.
    const auto either = [&](int out, int cards, int points) {
        return pointsIf(suit.out() >= out || cardCount >= cards, points);
    };
    const int second = suit.higherOut(2);
    switch (suit.higherOut(1)) {
        // The top card is a master here, so the second card decides. If that is a master too,
        // second is 0 and the third card scores nothing.
        case 0:
            if (second == 1) return either(3, 7, 300) + either(6, 12, 250);
            return pointsIf(second == 2, either(3, 7, 200) + either(6, 12, 150));
        case 1: return pointsIf(second == 1, 300) + pointsIf(second == 2, 180);
        case 2: return stepped(suit.out(), {{4, 250}, {8, 150}});
        case 3: return either(5, 7, 150) + either(10, 11, 200);
        default: return 0;
    }
}

int lengthBehindMasterScore(const Standing& suit) {
    const auto ifLongAgainst = [&](int out, int points) {
        return pointsIf(suit.out() <= out || suit.own() >= 5, points);
    };
    switch (suit.higherOut(2)) {
        case 0: return ifLongAgainst(5, 500);
        case 1: return ifLongAgainst(5, 300);
        case 2:
        case 3: return ifLongAgainst(4, 200);
        case 4: return 0;
        default: return ifLongAgainst(3, 100);
    }
}

int lengthScore(const Standing& suit, int cardCount) {
    const bool timeToRunIt = suit.own() >= 6 && cardCount >= 10;
    switch (suit.higherOut(1)) {
        case 0: return pointsIf(cardCount >= 7, lengthBehindMasterScore(suit));
        case 1:
            // Six cards headed by king and queen, with the ace among six out and eleven cards in
            // hand, score 50 + 50 + 60 + 80 + 190 = 430.
            return 50 + pointsIf(suit.higherOut(2) <= 2, 50) + pointsIf(cardCount >= 11, 60) +
                   pointsIf(suit.out() >= 6, 80) + pointsIf(timeToRunIt, 190);
        case 2: return pointsIf(cardCount >= 8, 100) + pointsIf(timeToRunIt, 120);
        case 3:
            return pointsIf(cardCount >= 8, 60) + pointsIf(timeToRunIt, 40) +
                   pointsIf(suit.out() >= 6 && suit.own() == 4, 120);
        default: return pointsIf(cardCount >= 10 && suit.own() >= 5, 40);
    }
}

int lowestCardScore(const Standing& suit, int cardCount) {
    switch (suit.higherOut(suit.own())) {
        case 0: return masterScore(suit, cardCount);
        case 1: return underOneScore(suit);
        case 2: return underTwoScore(suit);
        case 3: return underThreeScore(suit);
        default: break;
    }
    switch (suit.own()) {
        case 1: return 0;
        case 2: return guardOfTwoScore(suit);
        case 3: return guardOfThreeScore(suit, cardCount);
        default: return lengthScore(suit, cardCount);
    }
}

}  // namespace

int discardScore(const Situation& s, Suit suit) {
    const int score = lowestCardScore(s.suits[suit], s.cardCount());
    // The offset is larger than a side suit can score, so a trump goes only when the hand holds
    // nothing else. At no trump s.trumps is empty and equals no suit.
    if (suit == s.trumps) return score + 20000;
    // s.trumps is tested first so that trumpSuit() is asked only when there is a trump suit. A
    // seat without trumps gains nothing from a short suit.
    const bool canRuff = s.trumps && s.trumpSuit().own() > 0;
    return score + pointsIf(canRuff, shortSuitScore(s.suits[suit]));
}

Choice Chistene(const Situation& s) {
    Choice cheapest;
    for (const Standing& suit : s.suits) {
        if (suit.own() == 0) continue;
        // The empty choice must be tested first, because the comparison reads cheapest->suit. A
        // hand with no cards leaves the result empty.
        if (!cheapest || discardScore(s, suit.suit()) < discardScore(s, cheapest->suit)) cheapest = suit.lowest();
    }
    return cheapest;
}

}  // namespace velmora::sergeant_major
