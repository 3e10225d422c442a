/*
 * Deals with the pack as cards and as codes, and settles which cards may be played and which one
 * takes the trick.
 */
#include "games/rules/full_pack.h"

#include <algorithm>
#include <iterator>

namespace velmora::full_pack {

Deck RandCards(Random& random) {
    constexpr int kSuitSize = 13;
    const std::vector<int> order = random.random_shuffle(1, kDeckSize);
    Deck deck;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        // The numbers run from 1 to 52 and are read from index 1 on. A 14 gives index 13, the two
        // of diamonds.
        const int index = order.at(slot + 1) - 1;
        deck.at(slot) = {kSuits.at(index / kSuitSize), static_cast<Rank>(number(Rank::Two) + index % kSuitSize)};
    }
    return deck;
}

std::optional<Card> cardFromCode(int code, Trumps trumps) {
    const int rank = code % 100;
    if (rank < number(Rank::Two) || rank > number(Rank::Ace)) return std::nullopt;
    for (Suit suit : kSuits) {
        const Card card{suit, static_cast<Rank>(rank)};
        // With hearts as trumps, 502 finds the two of hearts, while 302 finds nothing.
        if (cardCode(card, trumps) == code) return card;
    }
    return std::nullopt;
}

std::optional<Deck> deckFromCodes(std::span<const int> codes) {
    if (codes.size() != kDeckSize) return std::nullopt;
    Deck deck;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        const auto card = cardFromCode(codes[slot]);
        // Looks only at the slots already filled, because the rest hold default cards, which are
        // twos of clubs.
        if (!card || holds(std::span(deck).first(slot), *card)) return std::nullopt;
        deck.at(slot) = *card;
    }
    return deck;
}

bool holds(std::span<const Card> cards, Card card) {
    return std::ranges::find(cards, card) != cards.end();
}

std::vector<Card> legalCards(std::span<const Card> hand, std::span<const Card> trick) {
    std::vector<Card> cards;
    if (!trick.empty()) {
        std::ranges::copy_if(hand, std::back_inserter(cards), [&](Card card) { return card.suit == trick[0].suit; });
    }
    // Covers both the lead and a hand without the led suit.
    if (cards.empty()) cards.assign(hand.begin(), hand.end());
    return cards;
}

int winningIndex(std::span<const Card> trick, Trumps trumps) {
    const auto strength = [&](Card card) {
        // A discard counts 0, so even a low card of the led suit beats it.
        return card.suit == trumps || card.suit == trick[0].suit ? cardCode(card, trumps) : 0;
    };
    return static_cast<int>(std::ranges::max_element(trick, {}, strength) - trick.begin());
}

}  // namespace velmora::full_pack
