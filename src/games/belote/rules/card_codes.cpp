/*
 * Turns cards into numbers and back, either by natural rank or by strength under a contract.
 * Decoding tries each card with the same encoder, so the two directions cannot drift apart, and a
 * code that matches no card gives nothing.
 */
#include "games/belote/rules/card_codes.h"

namespace velmora::belote {
namespace {

constexpr int kTrumpBase = 100;

template <class Encode>
std::optional<Card> cardWithCode(int code, Encode encode) {
    for (Suit suit : kSuits) {
        for (Rank rank : kNaturalOrder) {
            if (encode(Card{suit, rank}) == code) return Card{suit, rank};
        }
    }
    return std::nullopt;
}

}  // namespace

int naturalCode(Card card) {
    return number(card.suit) * 10 + number(card.rank) - number(Rank::Six);
}

std::optional<Card> fromNaturalCode(int code) {
    return cardWithCode(code, naturalCode);
}

int contractCode(Card card, Contract contract) {
    // Trumps leave their suit's block of ten for a shared base: the trump jack, of strength 8, is
    // 108. A code must therefore be read back with the contract it was made under.
    return (card.suit == trumpSuit(contract) ? kTrumpBase : number(card.suit) * 10) + strength(card, contract);
}

std::optional<Card> fromContractCode(int code, Contract contract) {
    return cardWithCode(code, [contract](Card card) { return contractCode(card, contract); });
}

}  // namespace velmora::belote
