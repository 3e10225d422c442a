#include "games/sergeant_major/computer/declaring.h"

#include <algorithm>

#include "games/sergeant_major/computer/steps.h"

namespace velmora::sergeant_major {
namespace {

using enum Declaration;

constexpr int kUsedUp = -1000;

int lengthPoints(int length) {
    constexpr std::array kByLength{0, 0, 0, 0, 10, 60, 110, 180, 280, 400};
    return kByLength.at(std::min(length, 9));
}

/// What an honour adds to its own suit as trumps.
int trumpPoints(Rank rank) {
    constexpr std::array kFromTheTen{5, 10, 20, 35, 50};
    return rank < Rank::Ten ? 0 : kFromTheTen.at(number(rank) - number(Rank::Ten));
}

int honourTotal(const Hand& hand) {
    int total = 0;
    for (Card card : hand) total += card.rank == Rank::Ace ? 60 : trumpPoints(card.rank);
    return total;
}

/// 2 for a singleton, 1 for a doubleton. A void counts for nothing.
int shortness(int length) {
    return length == 1 || length == 2 ? 3 - length : 0;
}

/// An ace, or a lower picture with a guard for every card above it.
bool hasStopper(const std::vector<Card>& suit) {
    if (suit.empty() || suit.front().rank < Rank::Jack) return false;
    return std::ssize(suit) > number(Rank::Ace) - number(suit.front().rank);
}

int trumpValue(const Hand& hand, Suit trumps) {
    const PerSuit<int> lengths = suitLengths(hand);
    int value = honourTotal(hand) + lengthPoints(lengths[trumps]);
    for (Card card : cardsOfSuit(hand, trumps)) value += trumpPoints(card.rank);
    for (Suit suit : kSuits) value += shortness(lengths[suit]) * (suit == trumps ? -60 : 40);
    return value;
}

int noTrumpValue(const Hand& hand) {
    int value = 2 * honourTotal(hand);
    for (Suit suit : kSuits) {
        const std::vector<Card> cards = cardsOfSuit(hand, suit);
        const int length = static_cast<int>(cards.size());
        value += 30 * std::max(length - 5, 0) - 30 * shortness(length) - pointsIf(!hasStopper(cards), 50);
    }
    return value;
}

/// The more contracts are still open, the less a seat need settle for a poor one.
int passValue(const UsedDeclarations& used) {
    const auto open = std::ranges::count_if(kContracts, [&](Declaration contract) { return !used[contract]; });
    return 140 + 23 * static_cast<int>(open);
}

}  // namespace

PerDeclaration<int> declarationValues(const Hand& hand, const UsedDeclarations& used, int lastResult) {
    // No trump cancels the card draw, which suits a seat that fell short and robs one that is ahead.
    const int drawValue = 22 * lastResult;
    PerDeclaration<int> values;
    values[Pass] = used[Pass] ? kUsedUp : passValue(used);
    for (Suit suit : kSuits) {
        values[declarationOf(suit)] = (used[declarationOf(suit)] ? kUsedUp : trumpValue(hand, suit)) + drawValue;
    }
    values[NoTrump] = (used[NoTrump] ? kUsedUp : noTrumpValue(hand)) * 88 / 100 - drawValue;
    return values;
}

Declaration Anonsi1(const Hand& hand, const UsedDeclarations& used, int lastResult) {
    const PerDeclaration<int> values = declarationValues(hand, used, lastResult);
    Declaration best = Pass;
    for (Declaration contract : kContracts) {
        if (values[contract] >= values[best]) best = contract;
    }
    return best;
}

}  // namespace velmora::sergeant_major
