/*
 * Turns a card into either of two integer codes and back. Decoding tries the 24 cards against the
 * encoding function, so the two directions cannot drift apart, and an unknown code yields nothing.
 */
#include "games/santase/rules/cards.h"

namespace velmora::santase {
namespace {

constexpr int kTrumpCodes = 100;

template <class Code>
std::optional<Card> cardWith(int code, Code codeOf) {
    for (const Suit suit : kSuits) {
        for (const Rank rank : kRanks) {
            if (codeOf(Card{suit, rank}) == code) return Card{suit, rank};
        }
    }
    return std::nullopt;
}

}  // namespace

int dealCode(Card card) {
    // The queen in the suit numbered 2 gives 20 + 4 = 24.
    return number(card.suit) * 10 + number(card.rank) - number(Rank::Eight);
}

std::optional<Card> fromDealCode(int code) {
    return cardWith(code, dealCode);
}

int ReturnSortCards(Card card, Suit trumps) {
    // The trump ten gives 100 + 5 = 105, whatever its suit.
    return (card.suit == trumps ? kTrumpCodes : number(card.suit) * 10) + strength(card);
}

std::optional<Card> fromRankCode(int code, Suit trumps) {
    return cardWith(code, [trumps](Card card) { return ReturnSortCards(card, trumps); });
}

}  // namespace velmora::santase
