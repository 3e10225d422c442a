/*
 * Writes cards as two letters and reads them back, using the position of a letter in its table as
 * the number of the rank or suit.
 */
#include "games/rules/card.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace velmora {
namespace {

// The order must follow the enums: ten is 10 - 2 = 8, the place of T.
constexpr std::string_view kRankLetters = "23456789TJQKA";
constexpr std::string_view kSuitLetters = "CDHS";

}  // namespace

std::string toString(Card card) {
    return {kRankLetters.at(number(card.rank) - number(Rank::Two)), kSuitLetters.at(number(card.suit) - 1)};
}

std::optional<Card> parseCard(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const auto rank = kRankLetters.find(text[0]);
    const auto suit = kSuitLetters.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    return Card{kSuits[suit], static_cast<Rank>(number(Rank::Two) + rank)};
}

// Any white space separates cards, an empty text gives an empty list, and repeated cards are kept.
std::vector<Card> parseCards(std::string_view text) {
    std::vector<Card> cards;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        const auto card = parseCard(word);
        if (!card) throw std::invalid_argument("not a card: " + word);
        cards.push_back(*card);
    }
    return cards;
}

std::ostream& operator<<(std::ostream& out, Card card) {
    return out << toString(card);
}

}  // namespace velmora
