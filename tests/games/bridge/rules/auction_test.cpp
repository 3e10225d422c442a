/*
 * Tests the auction: which calls are legal, who declares, when it ends and how its entries are
 * coded. Positions are written as strings of calls that after plays from seat 1, so the seat of
 * each call follows from its place in the string. An illegal call is not refused but recorded as a
 * pass, which is why the tests compare the entry that apply returns.
 */
#include "games/bridge/rules/auction.h"

#include <gtest/gtest.h>

namespace velmora::bridge {
namespace {

/// The auction after these calls, seat 1 dealing.
Auction after(std::string_view calls) {
    // Each call must be recorded as it was written, so a mistyped position fails here and does not
    // quietly turn into passes.
    Auction auction(Seat(1));
    for (Call call : parseCalls(calls)) EXPECT_EQ(auction.apply(call).value().call, call) << calls;
    return auction;
}

TEST(BridgeAuction, AnIllegalCallBecomesAPass) {
    const struct {
        const char *calls, *tried, *recorded;
    } rows[] = {
        {"1S", "1NT", "1NT"},  {"2H", "2H", "P"},        {"1D", "1C", "P"},        {"", "X", "P"},
        {"1C", "X", "X"},      {"1C P", "X", "P"},       {"1C P P", "X", "X"},     {"1C X P", "X", "P"},
        {"1C X", "XX", "XX"},  {"1C X P", "XX", "P"},    {"1C X P P", "XX", "XX"}, {"1C P", "XX", "P"},
        {"1C X XX", "X", "P"}, {"1C X XX P", "XX", "P"}, {"1C X XX 1D", "X", "X"}, {"P P P", "1C", "1C"},
    };
    // Only an opponent's bid can be doubled: after 1C P the third seat is the bidder's partner and
    // passes, while after 1C P P the fourth may double.
    for (const auto& row : rows) {
        const auto entry = after(row.calls).apply(parseCalls(row.tried).at(0));
        EXPECT_EQ(toString(entry.value().call), row.recorded) << row.calls << " " << row.tried;
    }
    // The bid is higher than 7NT, but there is no eighth level.
    EXPECT_EQ(after("7NT").apply(Bid{8, Denomination::Clubs}).value().call, kPass);
}

TEST(BridgeAuction, TheFirstOfTheSideToNameTheDenominationDeclares) {
    const struct {
        const char* calls;
        int declarer;
        Stake stake;
    } rows[] = {
        {"P P 1H P 4H", 3, Stake::Plain},
        {"1S P 2H P 4H X", 3, Stake::Doubled},
        {"1H 2H P 3H X XX", 2, Stake::Redoubled},
        {"1H X 1S 2C 2H", 1, Stake::Plain},
    };
    // In the third row seat 4 bids 3H last and its partner, seat 2, named hearts first for that
    // side, so seat 2 declares although seat 1 had opened 1H. In the last row 2H wipes out the
    // earlier double.
    for (const auto& row : rows) {
        Auction auction = after(row.calls);
        for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(auction.apply(kPass)) << row.calls;
        EXPECT_TRUE(auction.settled()) << row.calls;
        EXPECT_FALSE(auction.apply(kPass)) << row.calls;
        EXPECT_EQ(auction.contract()->WhoPlay.number(), row.declarer) << row.calls;
        EXPECT_EQ(auction.contract()->stake, row.stake) << row.calls;
    }
    EXPECT_TRUE(after("P P P P").passedOut());
}

TEST(BridgeAuction, TheLongestAuctionIsRecordedWhole) {
    Auction auction = after("P P P");
    const auto between = parseCalls("P P X P P XX P P");
    for (int level = 1; level <= kHighestLevel; ++level) {
        for (Denomination denomination : kDenominations) {
            auction.apply(Bid{level, denomination});
            for (Call call : between) ASSERT_EQ(auction.apply(call).value().call, call);
        }
    }
    auction.apply(kPass);
    EXPECT_TRUE(auction.settled());
    // Three passes, then 35 bids with eight calls after each, and one last pass: 3 + 35 * 9 + 1 =
    // 319.
    EXPECT_EQ(auction.Anon().size(), 319U);
}

TEST(BridgeAuction, EntriesTravelAsNumbersAndNonsenseIsAPass) {
    const Auction auction = after("P 3S X XX");
    std::vector<int> codes;
    for (const AuctionEntry& entry : auction.Anon()) {
        codes.push_back(entry.code());
        EXPECT_EQ(callFromEntry(entry.code()), entry.call);
    }
    // The seat is in the thousands, and a bid has its level in the tens and its denomination in
    // the units: 3S from seat 2 is 2034. Double adds 100 and redouble 200.
    EXPECT_EQ(codes, (std::vector{1000, 2034, 3100, 4200}));
    for (int code : {1081, 1010, 1016, 1005, 1311, -1011, -100}) EXPECT_EQ(callFromEntry(code), kPass) << code;
}

}  // namespace
}  // namespace velmora::bridge
