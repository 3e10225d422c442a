#include "games/sergeant_major/computer/trump_values.h"

#include <algorithm>

#include "games/sergeant_major/computer/steps.h"

namespace velmora::sergeant_major {
namespace {

using enum Rank;
using Points = std::initializer_list<int>;

/// Adds, from `place` down, the row for the suit's length. The first row is for a suit that ends at `place`, and the
/// last also serves every longer suit.
void addByLength(SuitValues& suit, int place, std::initializer_list<Points> rows) {
    const int row = std::clamp(suit.length() - place, 0, static_cast<int>(rows.size()) - 1);
    suit.add(place, rows.begin()[row]);
}

void addLength(SuitValues& suit) {
    constexpr std::array kByLength{0, 0, 8, 30, 150, 550, 700, 800};
    suit.addToEach(kByLength.at(std::min(suit.length(), 7)));
}

void addTopCard(SuitValues& suit) {
    switch (suit.rank(1)) {
        case Ace: return suit.add(1, {8000});
        case King: return addByLength(suit, 1, {{800}, {3000, 1000}, {5000, 1000, 300}});
        case Queen: return addByLength(suit, 1, {{100}, {800, 400}, {1200, 500, 300}, {1400, 600, 350, 150}});
        case Jack: return addByLength(suit, 1, {{10}, {30, 10}, {70, 40, 10}, {100, 60, 20, 10}});
        default: return;
    }
}

/// A pair of top cards: what it adds by the suit's length from two on, and what it adds to every card but the first.
void addPair(SuitValues& suit, Rank first, Rank second, std::initializer_list<Points> rows, int toEach) {
    if (suit.rank(1) != first || suit.rank(2) != second) return;
    addByLength(suit, 2, rows);
    suit.addToEach(toEach, 2);
}

void addSecondCard(SuitValues& suit) {
    const int guardedTen = pointsIf(suit.length() >= 3, 30);
    addPair(suit, Ace, King, {{6000}}, 120);
    addPair(suit, Ace, Queen, {{1300}, {1300}, {1500}}, 80);
    addPair(suit, King, Queen, {{800}, {1000, 280}}, 40);
    addPair(suit, Ace, Jack, {{400}, {400}, {600}}, 50);
    addPair(suit, King, Jack, {{200}, {300, 120}, {350, 120, 80}}, 30);
    addPair(suit, Queen, Jack, {{60}, {80, 40}, {140, 60, 20}}, 20);
    addPair(suit, Ace, Ten, {{0}, {140, 60}}, guardedTen);
    addPair(suit, King, Ten, {{0}, {140, 60}}, guardedTen);
    addPair(suit, Queen, Ten, {{0}, {120, 40}}, 10);
    addPair(suit, Jack, Ten, {{0}, {0}, {50, 30, 10}}, 0);
}

void addThirdCard(SuitValues& suit) {
    const Rank third = suit.rank(3);
    suit.addToEach(pointsIf(third == Queen, 600) + pointsIf(third == Jack, 500) + pointsIf(third == Ten, 300), 3);
}

/// Of several shortest suits a later one without pictures is marked down, so that the discards come from one suit.
void markDownShortest(PerSuit<SuitValues>& suits, Suit suit) {
    SuitValues& values = suits[suit];
    const auto shorter = [&](const SuitValues& other) { return other.length() < values.length(); };
    if (values.rank(1) > Ten || std::ranges::any_of(suits, shorter)) return;
    for (Suit other : kSuits) {
        if (other < suit && suits[other].length() == values.length()) values.addToEach(-100, 2);
    }
}

}  // namespace

void addTrumpDealValues(PerSuit<SuitValues>& suits, Suit trumps) {
    suits[trumps].addToEach(10000);
    for (Suit suit : kSuits) {
        for (auto addValues : {addLength, addTopCard, addSecondCard, addThirdCard}) addValues(suits[suit]);
        markDownShortest(suits, suit);
    }
}

}  // namespace velmora::sergeant_major
