/*
 * Shorthand for building bids, with four of a major or five of a minor as game.
 */
#pragma once

#include "games/bridge/rules/call.h"

namespace velmora::bridge::bidding {

constexpr Bid at(int level, Suit suit) {
    return {level, denominationOf(suit)};
}

constexpr Bid noTrump(int level) {
    return {level, Denomination::NoTrump};
}

constexpr bool isMajor(Suit suit) {
    // Relies on hearts and spades being the last two suits.
    return suit >= Suit::Hearts;
}

constexpr Bid gameIn(Suit suit) {
    return at(isMajor(suit) ? 4 : 5, suit);
}

inline constexpr Bid kOneClub = at(1, Suit::Clubs);

}  // namespace velmora::bridge::bidding
