/*
 * Builds a pack of 32 different cards, from a shuffle or from codes, and turns a pack back into
 * codes.
 */
#include "games/belote/rules/deck.h"

#include <algorithm>

#include "games/belote/rules/card_codes.h"

namespace velmora::belote {

Deck RandCards(Random& random) {
    const std::vector<int> order = random.random_shuffle(1, kDeckSize);
    Deck deck;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        // The shuffled numbers are read from element 1 on: a 10 becomes index 9, the eight of the
        // second suit in kSuits.
        const int index = order.at(slot + 1) - 1;
        deck.at(slot) = {kSuits.at(index / kNaturalOrder.size()), kNaturalOrder.at(index % kNaturalOrder.size())};
    }
    return deck;
}

std::optional<Deck> deckFromCodes(std::span<const int> codes) {
    if (codes.size() != kDeckSize) return std::nullopt;
    Deck deck;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        const auto card = fromNaturalCode(codes[slot]);
        // Only the slots before this one are filled, so only they are searched.
        if (!card || holds(std::span(deck).first(slot), *card)) return std::nullopt;
        deck.at(slot) = *card;
    }
    return deck;
}

std::array<int, kDeckSize> deckCodes(const Deck& deck) {
    std::array<int, kDeckSize> codes{};
    std::ranges::transform(deck, codes.begin(), naturalCode);
    return codes;
}

}  // namespace velmora::belote
