#pragma once

#include <initializer_list>
#include <string_view>

#include <gtest/gtest.h>

#include "games/bridge/computer/play/card_play.h"

namespace velmora::bridge {

/// South deals and declares.
inline constexpr Seat kSouth{1};
inline constexpr Seat kWest{2};
inline constexpr Seat kNorth{3};
inline constexpr Seat kEast{4};

/// A position and the card to be chosen in it. Only the cards that matter are given, so hands may differ in length.
struct PlayCase {
    std::string_view why;
    /// Without the closing passes.
    std::string_view calls;
    Seat onTurn;
    std::string_view own;
    /// The dummy's hand; the declarer's when the dummy is on turn.
    std::string_view open;
    /// The other two hands together. For a defender they all lie with the declarer.
    std::string_view hidden;
    std::string_view trick;
    std::string_view expected;
    /// The tricks taken by the declarer and by the defenders.
    int won = 0;
    int lost = 0;
};

inline Deal dealOf(const PlayCase& row) {
    DealProgress now;
    for (Call call : parseCalls(row.calls)) now.auction.apply(call);
    while (!now.auction.over()) now.auction.apply(kPass);
    now.playStarted = true;
    now.hands[row.onTurn] = parseHand(row.own);
    now.hands[row.onTurn == kNorth ? kSouth : kNorth] = parseHand(row.open);
    now.hands[sideOf(row.onTurn) == sideOf(kSouth) ? kWest : kSouth] = parseHand(row.hidden);
    now.trick.cards = parseCards(row.trick);
    now.trick.KoiPuskaParvi = row.onTurn.next(kPlayers, -static_cast<int>(now.trick.cards.size()));
    now.hand1.assign(row.won, sideOf(kSouth));
    now.hand1.insert(now.hand1.end(), row.lost, sideOf(kWest));
    return Deal(now);
}

inline void expectCards(std::initializer_list<PlayCase> rows) {
    for (const PlayCase& row : rows) {
        const Deal deal = dealOf(row);
        ASSERT_EQ(deal.contract().WhoPlay, kSouth) << row.why;
        EXPECT_EQ(IntelectPlayer(deal), parseCard(row.expected).value()) << row.why;
    }
}

}  // namespace velmora::bridge
