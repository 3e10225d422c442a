/*
 * Checks which call the computer wishes to make, given the auction so far and one hand. Each row
 * plays its calls into a fresh BiddingTable, where the bidders listen after every call, and then
 * asks IntelectAnons for the seat on turn. The wish is compared as text and not said, so no row
 * affects another. Only the last test says the wish at the table, to see what choosing it left
 * behind. Neighbouring rows often give one hand in two auctions, or two hands a point or a card
 * apart, and so fix the limit between two calls.
 */
#include "bidding_table.h"

namespace velmora::bridge {
namespace {

/// The seat on turn after `calls` holds `hand` and wishes to say `call`.
struct Case {
    // An empty `calls` makes the seat on turn the dealer. The suits of `hand` run from spades down
    // to clubs, "-" is a void and T the ten.
    const char *calls, *hand, *call;
};

void expectCalls(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        BiddingTable table(row.calls);
        const Hand hand = parseHand(row.hand);
        // A mistyped hand ends the helper here, since a call chosen with twelve or fourteen cards
        // would prove nothing. The rows after it then go unchecked.
        ASSERT_EQ(hand.size(), 13U) << row.hand;
        // This is the bare wish, which the auction need not accept as it stands: after 1H P 1S 4C
        // a row expects 3S, below the bid on the table.
        EXPECT_EQ(toString(table.bidders.IntelectAnons(table.auction, hand)), row.call)
            << row.calls << " holding " << row.hand;
    }
}

// Length sets the level: seven cards open at three, nine at four, and eleven of a minor at five,
// while eleven hearts stay at 4H. If the opponent has just made the call the hand would make, it
// doubles, as with seven hearts after 3H or nine after 4H.
TEST(BridgeBidder, PreemptsWithALongSuit) {
    expectCalls({
        {"", "32.32.J2.J765432", "3C"},
        {"", "32.32.J765432.J2", "P"},
        {"", "Q2.Q2.AKQ5432.K2", "3D"},
        {"", "Q2.AKJ5432.K2.Q2", "1NT"},
        {"", "K765432.J2.J2.J2", "3S"},
        {"", "KQ5432.K32.32.32", "3S"},
        {"", "Q65432.AK2.32.32", "P"},
        {"3H", "J2.AJ65432.J2.Q2", "X"},
        {"3S", "J2.AJ65432.J2.Q2", "4H"},
        {"4H", "J2.AJ65432.J2.Q2", "P"},
        {"", "AKQJ65432.A2.K.K", "4S"},
        {"", "J.J.J2.AQ8765432", "4C"},
        {"", "-.2.J.AKT98765432", "5C"},
        {"", "2.AKT98765432.J.-", "4H"},
        {"4H", "J2.AQ8765432.J.J", "X"},
        {"", "2.-.AKT98765432.J", "5D"},
        {"5C", "-.2.J.AKT98765432", "X"},
    });
}

// Eleven points are enough to open: K432.Q32.Q32.K32 has 10 and passes, while A5432.K32.Q32.Q2 has
// 11 and says 1C in spite of its five spades. An overcall takes more, so over 1H four spades need
// 13 points for 1S and pass with 12. At the top, 32 points still open 3NT and 33 open 6NT.
TEST(BridgeBidder, OpensByPoints) {
    expectCalls({
        {"", "K432.Q32.Q32.K32", "P"},     {"", "A5432.K32.Q32.Q2", "1C"},    {"1C", "A5432.K32.Q32.Q2", "X"},
        {"1D", "A5432.K32.Q32.Q2", "P"},   {"", "K32.K32.K32.K432", "1C"},    {"", "K432.K32.Q2.A432", "1S"},
        {"", "KQ32.AJ32.Q32.32", "1H"},    {"", "AKJ2.Q432.Q32.32", "1S"},    {"", "32.AKJ2.Q432.Q32", "1H"},
        {"", "AKQ2.K432.5432.2", "1S"},    {"1H", "A432.K32.A432.Q2", "1S"},  {"1H", "K432.K32.A432.Q2", "P"},
        {"1H", "K32.A432.A432.Q2", "X"},   {"1S", "AJ32.K32.A432.Q2", "X"},   {"1S", "K32.K32.A5432.Q2", "2D"},
        {"2D", "K32.K32.AQ432.Q2", "P"},   {"", "AJ32.K32.A32.K32", "1NT"},   {"1NT", "AJ32.K32.A32.K32", "X"},
        {"2C", "AJ32.K32.A32.A32", "2NT"}, {"3S", "AJ32.K32.A32.A32", "3NT"}, {"3NT", "AJ32.K32.A32.K32", "P"},
        {"", "AJ32.AJ32.A32.K2", "2H"},    {"1H", "A32.AK432.A32.K2", "2H"},  {"1S", "A32.AK432.A32.K2", "1NT"},
        {"1S", "A32.AK432.AJ2.K2", "2NT"}, {"1NT", "A32.AQ432.A32.K2", "X"},  {"2D", "A32.AQ432.A32.K2", "2NT"},
        {"2H", "A32.AQ432.A32.K2", "X"},   {"2NT", "A32.AQ432.A32.K2", "3H"}, {"3H", "A32.AQ432.A32.K2", "3NT"},
        {"3NT", "A32.AK432.AJ2.K2", "P"},  {"", "J432.AKQ.AQ2.K32", "2NT"},   {"", "A432.AKQ.QJ2.K32", "2S"},
        {"", "AKJ32.A32.AJ2.K2", "2NT"},   {"2NT", "AKQ32.AJ2.AQ2.A2", "X"},  {"4C", "AKQ32.AJ2.AQ2.A2", "X"},
        {"", "AK32.AQ2.AQ2.AQ2", "3NT"},   {"", "AKQJ.AK2.AK2.AKJ", "3NT"},   {"", "AKQJ.AK2.AKJ.AKJ", "6NT"},
        {"", "AKQJ.AKJ.AKJ.AKQ", "7NT"},   {"1S", "AJ32.AQ32.K32.32", "X"},   {"1NT", "A32.AK432.AJ2.K2", "2NT"},
        {"3NT", "J432.AKQ.AQ2.K32", "X"},  {"6NT", "AKQJ.AK2.AKJ.AKJ", "X"},  {"7NT", "AKQJ.AKJ.AKJ.AKQ", "X"},
    });
}

// The jump needs a pass before it: seven hearts to the ace say 3H after 1H P, but pass after 1C
// 1NT. For a raise an overcall lowers the bar, so the same 14 points pass after 3H P and say 4H
// after 3H 3S.
TEST(BridgeBidder, JumpsWithAWeakHandAndRaisesAPreempt) {
    expectCalls({
        {"1C P", "Q32.J2.Q2.A65432", "3C"},
        {"1D P", "J.2.2.AQ98765432", "5C"},
        {"1S P", "2.AJ98765432.J.J", "4H"},
        {"1C P", "J32.32.J2.J65432", "P"},
        {"1H P", "J2.A765432.J2.J2", "3H"},
        {"1D P", "J2.2.K8765432.J2", "4D"},
        {"1S P", "2.2.AT98765432.J", "5D"},
        {"1D P", "AT98765432.2.2.J", "4S"},
        {"1C 1NT", "J2.A765432.J2.J2", "P"},
        {"3H P", "AJ32.K32.K32.K32", "P"},
        {"3H 3S", "AJ32.K32.K32.K32", "4H"},
        {"3H 3S", "AJ32.J.A432.A432", "P"},
        {"3H P", "A432.J.AJ32.AJ32", "4H"},
        {"3D P", "AQ32.A32.A32.A32", "5D"},
        {"3D P", "AQ32.A32.A32.AJ2", "6D"},
    });
}

// One hand of 19 points shows how the no-trump answer moves up with the opponent's call: 2NT after
// a pass, 3NT over 1D, 4NT over 3C, and a double over 5C.
TEST(BridgeBidder, RespondsToOneClub) {
    expectCalls({
        {"1C P", "Q432.J32.Q32.Q32", "P"},    {"1C P", "K432.Q32.J2.K432", "2C"},  {"1C P", "Q432.K432.Q32.J2", "1H"},
        {"1C X P", "Q32.Q32.K432.Q32", "1D"}, {"1C 1D", "Q32.J2.K432.K432", "X"},  {"1C 1D", "Q32.K432.J2.K432", "1H"},
        {"1C 1S", "Q32.A5432.Q32.Q2", "2H"},  {"1C 2C", "K432.Q32.J2.K432", "P"},  {"1C 2H", "K432.Q32.Q32.Q32", "2S"},
        {"1C 2H", "K432.K432.Q32.J2", "P"},   {"1C P", "K432.K32.K32.Q32", "1NT"}, {"1C 1NT", "K432.K32.K32.Q32", "X"},
        {"1C 2D", "K432.K32.K32.Q32", "2NT"}, {"1C 2NT", "K432.K32.K32.K32", "X"}, {"1C 3C", "K432.K32.K32.K32", "3NT"},
        {"1C P", "K32.AJ432.K32.Q2", "2H"},   {"1C 1H", "AQ32.A32.AJ32.K2", "2S"}, {"1C 1S", "K32.AQ432.A32.Q2", "2NT"},
        {"1C 3NT", "AJ32.K32.A32.K32", "P"},  {"1C P", "AQ32.A32.A32.AJ2", "2NT"}, {"1C 1D", "AQ32.A32.A32.AJ2", "3NT"},
        {"1C 3C", "AQ32.A32.A32.AJ2", "4NT"}, {"1C 5C", "AQ32.A32.A32.AJ2", "X"},
    });
}

// With four hearts opposite 1H the answer climbs with the points: 5 pass, 8 say 3H, 12 say 4H and
// 19 say 4NT. In diamonds the fifth card decides at 12 points: four of them lead to 3NT, five to
// 5D.
TEST(BridgeBidder, RespondsToOneOfASuit) {
    expectCalls({
        {"1H P", "J32.Q432.J32.J32", "P"},     {"1H P", "Q32.Q432.Q32.Q32", "3H"},
        {"1S 3S", "K432.Q32.Q32.Q32", "X"},    {"1H 3S", "Q32.K432.Q32.K32", "4H"},
        {"1H P", "K32.K432.K32.K32", "4H"},    {"1D P", "K32.K32.K432.K32", "3NT"},
        {"1S 4S", "K432.Q32.Q32.Q32", "X"},    {"1D 3NT", "K32.K32.K432.K32", "X"},
        {"1D 4NT", "A32.AQ432.K2.AJ2", "X"},   {"1D P", "K32.K32.A5432.Q2", "5D"},
        {"1H P", "A32.AQ32.A32.AJ2", "4NT"},   {"1H 4NT", "A32.AQ32.AJ2.AJ2", "P"},
        {"1H P", "K5432.J2.J32.Q32", "1S"},    {"1H P", "Q5432.J2.J32.Q32", "P"},
        {"1H 2C P", "J32.Q32.Q5432.J2", "2D"}, {"1D P", "Q32.K432.J2.Q432", "1H"},
        {"1D 1H", "Q32.K432.J2.Q432", "X"},    {"1H P", "Q432.J2.K432.Q32", "1S"},
        {"1D 2H", "Q432.K432.J2.Q32", "P"},    {"1D 2H", "K5432.K5432.J.J2", "2S"},
        {"1D 2C", "K432.Q32.J2.K432", "2S"},   {"1S P", "J2.K5432.Q32.Q32", "2H"},
        {"1H X P", "Q32.J2.K5432.Q32", "2D"},  {"1D X P", "Q32.K5432.J2.Q32", "1H"},
        {"1H 1NT", "K432.Q2.K432.K32", "X"},   {"1D P", "K32.AQ432.Q2.K32", "2H"},
        {"1D P", "K32.K32.Q2.AQ432", "2NT"},   {"1D 3NT", "A32.AQ432.K2.A32", "P"},
        {"1H 2NT", "AQ32.K2.AJ32.A32", "3NT"}, {"1D 2NT", "AJ32.AQ32.K2.A32", "4NT"},
    });
}

// Opposite a 1NT opening, rising hands with five hearts pass with 5 points, say 2H with 8, 3H with
// 10 and 4NT with 16. The rows that begin with 1H or 3H answer a partner who overcalled in no
// trumps, not one who opened.
TEST(BridgeBidder, RespondsToNoTrump) {
    expectCalls({
        {"1NT P", "J32.Q5432.J32.J2", "P"},
        {"1NT P", "Q32.K5432.Q32.J2", "2H"},
        {"1NT 2D", "J2.Q432.Q32.K432", "2H"},
        {"1NT 2D", "Q32.J2.K432.Q432", "X"},
        {"1NT 2S", "K5432.Q32.Q32.J2", "X"},
        {"1NT 2S", "Q32.A5432.Q32.J2", "2NT"},
        {"1NT P", "Q32.A5432.Q32.Q2", "3H"},
        {"1NT P", "A32.AQ432.A32.Q2", "4NT"},
        {"1NT 4NT", "A32.AQ432.A32.Q2", "X"},
        {"1H 1NT P", "J32.Q32.J2.Q5432", "P"},
        {"1H 1NT P", "Q32.Q32.J2.A5432", "3C"},
        {"1H 1NT P", "K32.AQ432.A32.Q2", "3H"},
        {"3H 3NT P", "K32.A5432.K32.Q2", "P"},
        {"3H 3NT P", "K32.AQ432.A32.Q2", "4NT"},
    });
}

// Very little is needed here. Opposite 2S four points pass with three spades but raise to 3S with
// four, and opposite 3NT a single point, 4 against 5, separates a pass from 4NT.
TEST(BridgeBidder, RespondsToStrongOpenings) {
    expectCalls({
        {"2H P", "Q32.A5432.Q32.J2", "P"},      {"2H P", "Q32.K432.Q32.Q32", "4H"},
        {"2C P", "Q32.Q32.Q32.K432", "3NT"},    {"2C P", "Q32.Q32.J2.A5432", "5C"},
        {"2S P", "J32.Q432.Q32.J32", "2NT"},    {"2S P", "J32.J432.J32.J32", "P"},
        {"2S P", "J432.J32.J32.432", "P"},      {"2S P", "J432.J32.J32.J32", "3S"},
        {"2D 3D", "J32.J32.Q432.J32", "X"},     {"2D 3H", "J32.J32.Q432.J32", "4D"},
        {"2S 3H", "Q32.K432.K432.Q2", "X"},     {"2S P", "J.Q432.Q432.K432", "3C"},
        {"2S P", "J.A432.A432.A432", "4NT"},    {"2NT P", "J5432.J32.J32.J2", "P"},
        {"2NT 3S", "K5432.J32.Q32.J2", "X"},    {"2NT 3S", "J32.Q32.J2.K5432", "3NT"},
        {"2NT 3D", "Q432.J2.J32.Q432", "3S"},   {"2NT 3NT", "K432.Q32.Q32.K32", "P"},
        {"2NT 3NT", "K432.K32.K32.Q32", "4NT"}, {"3NT P", "J432.J32.J32.J32", "P"},
        {"3NT P", "Q432.J32.J32.J32", "4NT"},   {"6NT P", "J432.432.432.J32", "P"},
        {"6NT 7S", "J432.J32.J32.432", "7NT"},
    });
}

// An answer names a step, not a number of aces: one ace says 3D over 2NT and four say 5D over 4NT,
// the second step both times. The asker's own aces settle which is meant. With none, 16 points
// take 5D as four and bid 7NT; with two, 5D can only be one, so an ace is missing and he stops in
// 6NT. Opposite 1NT, 4NT asks nothing and is passed.
TEST(BridgeBidder, AnswersAnAceAskAndPlacesTheSlam) {
    expectCalls({
        {"1C P 2NT P", "Q32.K32.K32.A432", "3D"},
        {"1C P 2NT P", "Q32.Q32.A32.A432", "3H"},
        {"2NT P 4NT P", "AQ32.A32.AJ2.KQ2", "5C"},
        {"2NT P 4NT P", "AQ32.A32.AJ2.AJ2", "5D"},
        {"1C P 2NT 3C", "K32.K32.K32.K432", "X"},
        {"2NT P 4NT 7C P P X XX", "AQ32.A32.AJ2.AJ2", "P"},
        {"1NT P 4NT P", "AJ32.K32.A32.A32", "P"},
        {"2NT P 4NT P 5D P", "KQ32.K32.KJ2.KJ2", "7NT"},
        {"2NT P 4NT P 5D P", "KQ32.K32.KJ2.K32", "6NT"},
        {"2NT P 4NT P 5D P", "AJ32.K32.A32.KJ2", "6NT"},
        {"2NT P 4NT P 5C P", "A432.J32.Q32.A32", "P"},
        {"2NT P 4NT P 5C P", "A432.Q32.A32.Q32", "6NT"},
        {"2NT P 4NT P 5H P", "AJ32.K32.A32.KJ2", "7NT"},
        {"2NT P 4NT P 5H P", "KQ32.K32.KJ2.KJ2", "6NT"},
        {"2H P 4NT P 5C P", "Q32.A432.K32.A32", "6H"},
        {"2S P 4NT P 5C P", "AQ32.KJ2.KJ2.KJ2", "7S"},
        {"2S P 4NT P 5C 5D", "AQ32.KJ2.KJ2.KJ2", "X"},
    });
}

// The same 11 points with both four-card majors show hearts over 1D, but double if an opponent has
// already said 1H.
TEST(BridgeBidder, RebidsAfterOneClub) {
    expectCalls({
        {"1C P 1H P", "Q32.K32.K32.K432", "2NT"},
        {"1C P 1D P", "K432.K432.K32.Q2", "1H"},
        {"1C P 1D 1H", "K432.K432.K32.Q2", "X"},
        {"1C P 1S P", "K432.K432.K32.Q2", "X"},
        {"1C P 1NT P", "K432.K432.K32.Q2", "P"},
        {"1C P 1D P", "K32.K32.K32.A432", "2C"},
        {"1C P 2C P", "K32.K32.K32.A432", "X"},
        {"1C P 1D 2S", "K32.K32.K32.A432", "3C"},
        {"1C P 1D 3C", "K32.K32.K32.A432", "X"},
        {"1C P 1H 3D", "Q32.K32.K32.K432", "P"},
        {"1C P 2H 3D", "K32.A432.K32.K32", "4H"},
    });
}

// Support for the partner's suit outweighs the opener's own: after 1H P 1S P, 14 points with four
// spades jump to 3S, while 13 with three spades and five hearts pass.
TEST(BridgeBidder, WeighsTheSidesPointsInLaterRounds) {
    expectCalls({
        {"1H P 1S P", "K32.AJ432.K32.Q2", "P"},         {"1H P 3H P", "K32.AQ432.K32.Q2", "P"},
        {"1H P 1NT P", "K32.A5432.K32.Q2", "2H"},       {"1H 2C 2D P", "K32.AQ432.K32.Q2", "2H"},
        {"1H 2D 2S P", "K32.AQ432.K32.Q2", "3H"},       {"1H P 1NT 2H", "K32.A5432.K32.Q2", "X"},
        {"1H P 1NT P", "K432.A432.K32.Q2", "2S"},       {"1H P 1NT P", "K32.K432.K32.K32", "2NT"},
        {"1H P 1NT 2C", "K32.K432.K32.K32", "P"},       {"1H P 1NT 3H", "K32.AQ432.K32.Q2", "P"},
        {"1H P 2S 3H", "K32.AJ432.K32.Q2", "X"},        {"1H P 1S P", "A432.AJ32.K32.Q2", "3S"},
        {"1H P 1S 4C", "A432.AJ32.K32.Q2", "3S"},       {"1H P 2S 3D", "K432.A432.K32.Q2", "4S"},
        {"1H 2D 3C P", "K32.AJ32.K32.K32", "P"},        {"1D P 2H P", "K32.K32.A432.K32", "3NT"},
        {"1D P 2H 4C", "K32.K32.A432.K32", "X"},        {"1NT P 3C P", "K32.K32.A32.AJ32", "3NT"},
        {"P P P 1H P P 1S P", "K432.Q32.Q32.K32", "P"},
    });
}

// Choosing can itself write to the bidder's own picture. The seat would have said 4H, finds it
// taken and doubles, and those who only hear the double cannot learn of nine hearts.
TEST(BridgeBidder, ADoubleInPlaceOfAHeartPreemptStillShowsNineHearts) {
    BiddingTable table("4H");
    table.say(table.bidders.IntelectAnons(table.auction, parseHand("32.KQT987654.2.2")));
    EXPECT_EQ(table.bidders.PlayerI(Seat(2)).MinBroi[Suit::Hearts], 9);
    table.bidders.newDeal();
    // Nothing known of the seat may survive into the next deal, the nine hearts included.
    EXPECT_EQ(table.bidders.PlayerI(Seat(2)), BidderModel{});
}

}  // namespace
}  // namespace velmora::bridge
