#pragma once

#include <string>
#include <string_view>

#include "games/sergeant_major/rules/cards.h"

namespace velmora::sergeant_major::test {

/// Cards written suit by suit from the clubs on: "AK..T92" is two clubs and three hearts.
inline Hand holding(std::string_view text) {
    constexpr std::string_view kSuitLetters = "CDHS";
    Hand hand;
    std::size_t suit = 0;
    for (char letter : text) {
        if (letter == '.') {
            ++suit;
        } else {
            hand.push_back(parseCard(std::string{letter, kSuitLetters.at(suit)}).value());
        }
    }
    return hand;
}

}  // namespace velmora::sergeant_major::test
