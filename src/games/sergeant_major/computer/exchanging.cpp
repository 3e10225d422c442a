#include "games/sergeant_major/computer/exchanging.h"

#include <algorithm>
#include <numeric>

#include "games/sergeant_major/computer/no_trump_values.h"
#include "games/sergeant_major/computer/trump_values.h"

namespace velmora::sergeant_major {
namespace {

/// The positions of the four lowest values, lowest first; of equals the earlier.
std::vector<int> leastWanted(const std::vector<int>& values) {
    std::vector<int> positions(values.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::ranges::stable_sort(positions, {}, [&](int position) { return values[position]; });
    positions.resize(kTalonSize);
    return positions;
}

}  // namespace

std::vector<int> keepValues(std::span<const Card> cards, Trumps trumps) {
    using enum Suit;
    PerSuit<SuitValues> suits{{{{cards, Clubs}, {cards, Diamonds}, {cards, Hearts}, {cards, Spades}}}};
    if (trumps) {
        addTrumpDealValues(suits, *trumps);
    } else {
        std::ranges::for_each(suits, addNoTrumpValues);
    }

    std::vector<int> values;
    for (Card card : cards) values.push_back(suits[card.suit].valueOf(card));
    return values;
}

std::vector<Swap> FindBestCards(Hand hand, Talon talon, Trumps trumps) {
    SortCards(hand, trumps);
    SortCards(talon, trumps);
    std::vector<Card> cards = hand;
    cards.insert(cards.end(), talon.begin(), talon.end());
    const std::vector<int> unwanted = leastWanted(keepValues(cards, trumps));

    std::vector<Swap> swaps;
    auto next = std::ssize(hand);
    for (int position : unwanted) {
        if (position >= std::ssize(hand)) continue;
        // One look at each unwanted card only, so now and then the declarer picks up one that he meant to leave.
        for (int other : unwanted) next += other == next ? 1 : 0;
        if (next < std::ssize(cards)) swaps.push_back({cards[position], cards[next++]});
    }
    return swaps;
}

}  // namespace velmora::sergeant_major
