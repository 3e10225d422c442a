/*
 * Translates between cards and their codes, and picks out, counts and orders cards by suit.
 */
#include "games/sergeant_major/rules/cards.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace velmora::sergeant_major {

std::optional<Card> cardFromCode(int code, Trumps trumps) {
    // With trumps whose suit number is 3, code 1014 becomes 314 before the lookup. Without trumps
    // it is looked up as it stands.
    const bool trumpCode = trumps && code / 100 == 10;
    return full_pack::cardFromCode(trumpCode ? number(*trumps) * 100 + code % 100 : code);
}

void SortCards(std::span<Card> cards, Trumps trumps) {
    // Trump codes start above 1000, which puts that suit behind the others.
    std::ranges::sort(cards, {}, [&](Card card) { return cardCode(card, trumps); });
}

PerSuit<int> suitLengths(std::span<const Card> cards) {
    PerSuit<int> lengths;
    for (Card card : cards) ++lengths[card.suit];
    return lengths;
}

std::vector<Card> cardsOfSuit(std::span<const Card> cards, Suit suit) {
    std::vector<Card> found;
    std::ranges::copy_if(cards, std::back_inserter(found), [&](Card card) { return card.suit == suit; });
    std::ranges::sort(found, std::greater{});
    return found;
}

}  // namespace velmora::sergeant_major
