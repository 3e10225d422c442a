/*
 * Rates the cards of one suit for the no-trump exchange, where those with the lowest totals are
 * the first to go. The top card picks the branch, and the ranks below it and the suit's length add
 * further gains. Positions count from 1 at the top card. All gains pile up in the SuitValues
 * passed in, so a second run on the same suit would count them twice.
 */
#include "games/sergeant_major/computer/no_trump_values.h"

#include "games/sergeant_major/computer/steps.h"

namespace velmora::sergeant_major {
namespace {

using enum Rank;

/// What each card gains in a suit of at least four, six and eight cards.
void addLength(SuitValues& suit, int four, int six, int eight) {
    suit.addToEach(stepped(suit.length(), {{4, four}, {6, six}, {8, eight}}));
}

/// The worth of the next card under the ace and the king.
int underTwoTops(Rank rank) {
    // The default also answers for a bare ace and king, which have no third card to receive it.
    switch (rank) {
        case Queen: return 12000;
        case Jack: return 6000;
        case Ten: return 2500;
        case Nine: return 1500;
        default: return 800;
    }
}

/// What a suit of four or more that is headed by the ace and the king gains.
struct UnderAceKing {
    int third;
    int fourth;
    /// For each card of a suit of at least five, six and eight.
    int five;
    int six;
    int eight;
};

UnderAceKing underAceKing(Rank third, Rank fourth) {
    // The first match wins, so the exact pairs must stand before the tests on the third card
    // alone. A queen followed by an eight or lower gets past the first three.
    if (third == Queen && fourth == Jack) return {12000, 12000, 8000, 0, 0};
    if (third == Queen && fourth == Ten) return {12000, 8500, 5000, 2000, 2000};
    if (third == Queen && fourth == Nine) return {12000, 5500, 3000, 2000, 2000};
    if (third == Queen) return {12000, 2500, 1500, 1800, 2000};
    if (third == Jack && fourth >= Nine) return {8000, 3200, 800, 1200, 1700};
    if (third == Jack) return {8000, 2500, 1000, 1300, 1800};
    if (third == Ten) return {2500, 1500, 800, 900, 1200};
    if (third == Nine) return {1500, 1000, 700, 800, 1000};
    return {1000, 900, 600, 600, 800};
}

void aceKing(SuitValues& suit) {
    // The ace already has its 12000 from aceHigh, so in a suit of just ace, king and queen each
    // card ends at 12000.
    suit.add(2, {12000});
    if (suit.length() <= 3) return suit.add(3, {underTwoTops(suit.rank(3))});
    const UnderAceKing gain = underAceKing(suit.rank(3), suit.rank(4));
    suit.add(3, {gain.third, gain.fourth});
    // A suit of A-K-Q-J-2 reaches only the first step: each card gains 8000, which brings the ace
    // to 20000.
    suit.addToEach(stepped(suit.length(), {{5, gain.five}, {6, gain.six}, {8, gain.eight}}));
}

void aceQueen(SuitValues& suit) {
    // Below the queen, this means a jack or a ten.
    const bool backed = suit.rank(3) >= Ten;
    if (suit.length() == 2) {
        suit.add(2, {3000});
    } else if (suit.length() == 3) {
        suit.add(3, {backed ? 1300 : 700});
    } else if (backed) {
        suit.add(3, {1400});
        addLength(suit, 500, 400, 400);
    } else {
        suit.add(3, {500});
        addLength(suit, 400, 300, 350);
    }
}

void aceHigh(SuitValues& suit) {
    const bool doubleton = suit.length() == 2;
    suit.add(1, {12000});
    switch (suit.rank(2)) {
        case King: return aceKing(suit);
        case Queen: return aceQueen(suit);
        case Jack: suit.add(2, {doubleton ? 220 : 350, 250}); return addLength(suit, 150, 400, 300);
        default: suit.add(2, {doubleton ? 450 : 500, 250}); return addLength(suit, 100, 300, 300);
    }
}

void kingHigh(SuitValues& suit) {
    if (suit.length() == 1) return suit.add(1, {1500});
    // The guards score nearly as much as the king, because a bare king can fall to the ace and so
    // gets only 1500 above.
    suit.add(1, {4500, 3500, 1800});
    if (suit.length() == 2) return;
    const bool fourOrMore = suit.length() >= 4;
    suit.add(2, {pointsIf(fourOrMore, 50)});
    switch (suit.rank(2)) {
        // K-Q-2 ends at 4500 for the king, 3500 + 700 = 4200 for the queen and 1800 + 1600 = 3400
        // for the two.
        case Queen: suit.add(2, {700, 1600}); return addLength(suit, 500, 300, 200);
        case Jack: suit.add(2, {400, 1000}); return addLength(suit, 420, 280, 200);
        default: suit.add(3, {pointsIf(fourOrMore, 400)}); return addLength(suit, 180, 140, 140);
    }
}

void queenHigh(SuitValues& suit) {
    switch (suit.length()) {
        case 1: suit.add(1, {800}); break;
        case 2: suit.add(1, {2000, 1700}); break;
        // With two guards the queen can outlast the ace and the king, so her full worth starts at
        // three cards.
        default: suit.add(1, {4000, 3000, 2000});
    }
    // A lone queen gets here as well, so rank() has to accept positions past the end of the suit.
    if (suit.rank(2) == Jack) suit.add(2, {800});
    if (suit.rank(2) == Ten && suit.length() >= 3) suit.add(2, {500});
    if (suit.rank(3) == Ten) suit.add(3, {600});
    addLength(suit, 210, 170, 170);
}

void jackHigh(SuitValues& suit) {
    switch (suit.length()) {
        case 1: suit.add(1, {300}); break;
        case 2: suit.add(1, {600, 500}); break;
        case 3: suit.add(1, {1200, 1000, 8000}); break;
        // Three guards let the jack outlast the ace, king and queen, so they are valued close to
        // the jack itself.
        default: suit.add(1, {2000, 1800, 1600, 1400});
    }
    addLength(suit, 0, 200, 200);
}

}  // namespace

void addNoTrumpValues(SuitValues& suit) {
    // keepValues runs this on all four suits, so rank(1) is asked even where no card is held.
    switch (suit.rank(1)) {
        case Ace: return aceHigh(suit);
        case King: return kingHigh(suit);
        case Queen: return queenHigh(suit);
        case Jack: return jackHigh(suit);
        // A suit headed by a ten or lower gains by length alone, and with fewer than six cards it
        // gains nothing, which puts it first in line for the talon.
        default: return addLength(suit, 0, 100, 100);
    }
}

}  // namespace velmora::sergeant_major
