/*
 * Lets the computer bid whole auctions on dealt hands and checks rules that must hold at every
 * turn, not single calls. In bidOut one BiddingTable serves all the seats: the seat on turn
 * wishes, the wish is said, and the reading of it is checked. Finished auctions are added up in
 * Figures and compared with the usual percentages. A second test mixes in random calls.
 */
#include <algorithm>
#include <array>

#include "bidding_table.h"

namespace velmora::bridge {
namespace {

struct Figures {
    /// Auctions by their final level; 0 for those passed out.
    std::array<int, kHighestLevel + 1> levels{};
    // Redoubled contracts count here too.
    int doubled = 0;
    // Counts deals, however many such wishes one auction had.
    int withIllegalWish = 0;
    int longest = 0;
};

/// A client that only listened has the same pictures, but for the nine hearts that a doubler alone knows of.
void checkPictures(const BiddingTable& table, Seat dealer) {
    // The dealer must be the same, or the replayed calls would fall to other seats. What is
    // replayed is the recorded calls, not the wishes.
    BiddingTable listener("", dealer);
    for (const AuctionEntry& entry : table.auction.Anon()) listener.say(entry.call);
    for (Seat seat : allSeats(kPlayers)) {
        const BidderModel& picture = table.bidders.PlayerI(seat);
        BidderModel heard = listener.bidders.PlayerI(seat);
        if (picture.MinBroi[Suit::Hearts] == 9) heard.MinBroi[Suit::Hearts] = 9;
        ASSERT_EQ(heard, picture);
    }
}

void checkReading(const BidderModel& before, const BidderModel& after) {
    // Must stay sorted for the binary search.
    constexpr std::array kPointsShown{0, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 32};
    ASSERT_TRUE(std::ranges::binary_search(kPointsShown, after.GestPoints)) << after.GestPoints;
    ASSERT_TRUE(after.BroiAsa >= 0 && after.BroiAsa <= 3) << after.BroiAsa;
    // Once set, CloseAnons stays set for the rest of the auction. Points have no such rule, since
    // a later call may lower them.
    ASSERT_TRUE(after.CloseAnons || !before.CloseAnons);
}

void bidOut(const Hands& hands, Seat dealer, Figures& figures) {
    BiddingTable table("", dealer);
    bool illegalWish = false;
    while (!table.auction.over()) {
        const Seat seat = table.auction.KoiObiaviava();
        const Call wish = table.bidders.IntelectAnons(table.auction, hands[seat]);
        ASSERT_NE(wish, kRedouble);
        ASSERT_EQ(callFromEntry(AuctionEntry{seat, wish}.code()), wish) << "no such bid";
        // Matches the openings: until someone bids, 11 points are too many for a pass.
        ASSERT_FALSE(!table.auction.contract() && highCardPoints(hands[seat]) >= 11 && wish == kPass);
        // Taken after choosing, which may itself change the seat's picture, so that only the
        // effect of the call is compared.
        const BidderModel before = table.bidders.PlayerI(seat);
        // The call has to be said on every turn, and |= evaluates it even when the flag is already
        // set, which || would not.
        illegalWish |= table.say(wish) != wish;
        ASSERT_NO_FATAL_FAILURE(checkReading(before, table.bidders.PlayerI(seat)));
    }
    ASSERT_NO_FATAL_FAILURE(checkPictures(table, dealer));
    const auto& contract = table.auction.contract();
    ++figures.levels.at(contract ? contract->bid.level : 0);
    figures.doubled += contract && contract->stake != Stake::Plain;
    figures.withIllegalWish += illegalWish;
    figures.longest = std::max(figures.longest, table.auction.state().AnonBr);
}

TEST(BridgeBidders, FourComputersReachTheUsualMixOfContracts) {
    constexpr int kDeals = 20'000;
    Random random(1);
    Figures figures;
    for (int deal = 0; deal < kDeals; ++deal) {
        ASSERT_NO_FATAL_FAILURE(bidOut(handsOf(RandCards(random)), Seat(deal % kPlayers + 1), figures)) << deal;
    }
    const auto percent = [](int count) { return 100.0 * count / kDeals; };
    constexpr std::array kUsual{0.06, 6.0, 18.0, 60.0, 12.0, 2.4, 1.5, 0.03};
    for (int level = 0; level <= kHighestLevel; ++level) {
        // The margin is an eighth of the usual share plus 0.05, so that rare levels keep some
        // room. Level 3 may differ by 7.55 points of a percent. Passed-out deals may lie between
        // 0.0025 and 0.1175 percent, which is 1 to 23 of the 20,000.
        EXPECT_NEAR(percent(figures.levels.at(level)), kUsual.at(level), 0.05 + kUsual.at(level) / 8) << level;
    }
    EXPECT_NEAR(percent(figures.doubled), 1.5, 0.3);
    EXPECT_NEAR(percent(figures.withIllegalWish), 0.6, 0.2);
    EXPECT_LE(figures.longest, 24);
}

TEST(BridgeBidders, CopeWithWhateverPeopleSay) {
    Random random(2);
    for (int deal = 0; deal < 5'000; ++deal) {
        const Hands hands = handsOf(RandCards(random));
        BiddingTable table("");
        while (!table.auction.over()) {
            const Seat seat = table.auction.KoiObiaviava();
            const Call wish = table.bidders.IntelectAnons(table.auction, hands[seat]);
            ASSERT_EQ(callFromEntry(AuctionEntry{seat, wish}.code()), wish) << deal;
            // Drawn without a look at the auction, so the whim may be a call that it does not
            // admit.
            const Call whim =
                callFromEntry(random.RandNumber(3) == 1 ? 100 * random.RandNumber(2) : random.RandNumber(75));
            // The computer is asked on every turn, even when the whim is said instead, so it also
            // has to choose after calls it would never have made.
            table.say(random.RandNumber(2) == 1 ? whim : wish);
        }
    }
}

}  // namespace
}  // namespace velmora::bridge
