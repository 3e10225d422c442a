/*
 * Replays auctions written as strings of bid codes, then checks which bids may follow and what the
 * auction remembers. Code 0 is a pass, 3 is hearts, 7 doubles and 8 redoubles.
 */
#include "games/belote/rules/auction.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace velmora::belote {
namespace {

/// The auction after these bid codes, seat 2 opening.
Auction after(std::string_view codes) {
    Auction auction(Seat(2));
    for (char digit : codes) EXPECT_TRUE(auction.apply(bidFromCode(digit - '0').value())) << codes;
    return auction;
}

TEST(BeloteAuction, AllowsHigherBidsAndRaisesOnlyAgainstTheOpponents) {
    // Sides alternate from seat 2. After "30" the partner may not double, so 7 is missing, but
    // after "300" an opponent may. A new contract lifts the stakes: after "3784" seat 2 may double
    // again.
    const struct {
        const char *calls, *allowed;
    } rows[] = {
        {"", "0123456"},  {"000", "0123456"}, {"3", "04567"},    {"30", "0456"},  {"300", "04567"},
        {"37", "04568"},  {"370", "0456"},    {"3700", "04568"}, {"378", "0456"}, {"3780", "0456"},
        {"3784", "0567"}, {"60", "0"},        {"3000", ""},      {"37000", ""},   {"0000", ""},
    };
    for (const auto& row : rows) {
        const Auction auction = after(row.calls);
        std::string allowed;
        for (Bid bid : kBids) {
            // Bids are tried on a copy, so that an accepted one does not change what the next is
            // tried against.
            Auction tried = auction;
            if (tried.apply(bid)) {
                allowed += std::to_string(code(bid));
            } else {
                EXPECT_EQ(tried, auction) << row.calls;
            }
        }
        EXPECT_EQ(allowed, row.allowed) << row.calls;
        EXPECT_EQ(auction.offersChoice(), allowed.size() > 1) << row.calls;
    }
}

TEST(BeloteAuction, RemembersWhoSaidWhat) {
    const Auction auction = after("1378000");
    EXPECT_TRUE(auction.settled());
    // Seat 3 named hearts, yet the standing bid carries seat 1, who spoke last by redoubling.
    EXPECT_EQ(auction.standing(), (StandingBid{Contract::Hearts, Stake::Redoubled, Seat(1)}));
    EXPECT_EQ(auction.Kontra(), std::nullopt);
    EXPECT_TRUE(auction.Pkazal(Seat(2), Contract::Clubs));
    EXPECT_TRUE(auction.Pkazal(Seat(3), Contract::Hearts));
    EXPECT_FALSE(auction.Pkazal(Seat(1), Contract::Hearts));
    EXPECT_TRUE(after("0000").thrownIn());
}

}  // namespace
}  // namespace velmora::belote
