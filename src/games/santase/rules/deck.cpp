/*
 * Makes a shuffled deck and converts decks to deal codes and back, slot by slot. Decoding refuses
 * a list that is not a whole deck.
 */
#include "games/santase/rules/deck.h"

#include "games/santase/rules/hand.h"

namespace velmora::santase {

Deck RandCards(Random& random) {
    constexpr int kSuitSize = kRanks.size();
    const std::vector<int> order = random.random_shuffle(1, kDeckSize);
    Deck deck;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        // The shuffled numbers are read from place 1 and run from 1. An 8 becomes index 7: suit 7
        // / 6 = 1, the second, and rank 7 % 6 = 1, the ten.
        const int index = order.at(slot + 1) - 1;
        deck.at(slot) = {kSuits.at(index / kSuitSize), static_cast<Rank>(number(Rank::Nine) + index % kSuitSize)};
    }
    return deck;
}

std::vector<int> deckCodes(const Deck& deck) {
    std::vector<int> codes(deck.size());
    std::ranges::transform(deck, codes.begin(), dealCode);
    return codes;
}

std::optional<Deck> deckFromCodes(std::span<const int> codes) {
    if (codes.size() != kDeckSize) return std::nullopt;
    Deck deck;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        const auto card = fromDealCode(codes[slot]);
        // Only the slots already filled are searched. With 24 valid codes, no repeat means that no
        // card is missing.
        if (!card || holds(std::span(deck).first(slot), *card)) return std::nullopt;
        deck.at(slot) = *card;
    }
    return deck;
}

}  // namespace velmora::santase
