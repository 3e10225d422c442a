/*
 * Checks the tiles, the dealing, the moves of a Deal, the automatic move and the snapshots sent to
 * joiners and watchers. Positions are built from text: a tile is colour times 100 plus number, 500
 * is the false joker, and 1000 is added for a tile lying face down. Seats are numbered from the
 * receiver's view, so many expectations are the same position turned round by some seats.
 */
#include <gmock/gmock.h>

#include "games/okey/fixtures/positions.h"
#include "games/okey/rules/dealing.h"
#include "games/okey/rules/snapshot.h"
#include "games/okey/rules/timeout_move.h"
#include "support/scripted_random.h"

namespace velmora::okey::test {
namespace {

using testing::ElementsAre;

// Fourteen tiles with a gap at upper(6), the first free slot, and the indicator's twin 407 at
// lower(3).
constexpr auto kToDraw = "101 103 105 107 109 111 _ 202 204 206 208 / 301 303 305 407";
// Fifteen tiles: the 101 at upper(0) now lies face down, and the okey 408 does so at lower(4).
constexpr auto kToDiscard = "1101 103 105 107 109 111 _ 202 204 206 208 / 301 303 305 407 1408";

/// Every pick takes the first tile: the indicator is the black 1, and seat 1 gets both okeys.
Deal unshuffled(Seat starter) {
    velmora::test::ScriptedRandom random;
    for (int pick = 0; pick < kTileCount; ++pick) random.add(1);
    return Razdavane(random, starter);
}

TEST(Tiles, TheOkeyFollowsTheIndicatorAndOnlyRealCodesAreTiles) {
    EXPECT_EQ(okeyFor(tile(412)), tile(413));
    // The okey stays in the indicator's colour and wraps from 13 to 1.
    EXPECT_EQ(okeyFor(tile(413)), tile(401));
    for (int code : {101, 413, 500, 1101, 1500}) EXPECT_EQ(tile(code).code(), code);
    // 100 and 114 lie just outside the numbers 1 to 13 of a colour.
    for (int code : {0, -101, 13, 100, 114, 501, 1000, 2101}) EXPECT_FALSE(Tile::fromCode(code)) << code;
    for (int code : {-1, 17, 99, 117, 200}) EXPECT_FALSE(Slot::fromCode(code)) << code;
}

TEST(Dealing, FillsRacksThenStacksAndGivesTheStarterTheLastTile) {
    const Deal deal = unshuffled(Seat(3));
    EXPECT_EQ(deal.indicator(), tile(101));
    EXPECT_EQ(deal.rackOf(kOwnSeat), rackOf("101 1102 1102 103 103 104 104 105 105 106 106 107 107 108"));
    EXPECT_EQ(deal.rackOf(Seat(3))[upper(14)], Tile::falseJoker());
    // The indicator and the racks use 57 tiles in sorted order, 101 101 102 and so on, so the
    // 58th, the second 303, opens stack 1. Stack 0 gets the last three before the starter's tile.
    EXPECT_EQ(deal.position().Talon2[1].front(), tile(303));
    EXPECT_THAT(deal.position().Talon2[0], ElementsAre(tile(413), tile(413), tile(500)));
    EXPECT_EQ(deal.BroiOstavashti(), 48);
    EXPECT_TRUE(deal.HaveToTake(Seat(3)));
}

TEST(Dealing, TheStreamTellsEachClientTheSameDeal) {
    const Deal deal = unshuffled(Seat(2));
    std::vector<int> codes = dealStream(deal, Seat(3));
    // The second argument is the starter as the receiver counts: seat 2 is seat 4 to a client who
    // sits in seat 3.
    EXPECT_EQ(dealFromStream(codes, Seat(4)).value().position(), seenFrom(deal.position(), Seat(3)));
    // Racks come first, from the receiver's seat on: 14 tiles each for seats 3 and 4, then seat 1,
    // whose second tile is an okey, already marked face down.
    EXPECT_EQ(codes[29], 1102);
    EXPECT_EQ(dealFromStream(dealStream(deal, kOwnSeat), Seat(2)), deal) << "okeys are not marked twice";

    EXPECT_FALSE(dealFromStream(std::span(codes).first(105), Seat(4)));
    // Puts a third 313 among the tiles, where just two can exist.
    codes[0] = 313;
    EXPECT_FALSE(dealFromStream(codes, Seat(4)));
}

TEST(Deal, ATurnIsADrawAndADiscard) {
    Deal deal = dealOf({.indicator = 407, .rack = kToDraw, .pile = "113 408"});
    // The drawn 408 is the okey and is turned face down in the own rack. On the pile it is a plain
    // 408 again, and in seat 2's rack it stays so.
    ASSERT_TRUE(deal.apply(kOwnSeat, Draw{DrawSource::pile(), upper(6)}));
    EXPECT_EQ(deal.rackOf(kOwnSeat)[upper(6)], tile(1408));
    ASSERT_TRUE(deal.apply(kOwnSeat, RackMove{upper(6), lower(16)}));
    ASSERT_TRUE(deal.apply(kOwnSeat, Discard{lower(16)}));
    EXPECT_EQ(deal.offeredPile().back(), tile(408));
    ASSERT_TRUE(deal.apply(Seat(2), Draw{DrawSource::pile(), upper(14)}));
    EXPECT_EQ(deal.rackOf(Seat(2))[upper(14)], tile(408));
    // Counts discards, not draws.
    EXPECT_EQ(deal.BroiHodove(), 1);
}

TEST(Deal, AMoveThatIsNotAllowedChangesNothing) {
    const Deal toDraw = dealOf({.indicator = 407, .rack = kToDraw});
    const Deal toDiscard = dealOf({.indicator = 407, .rack = kToDiscard, .pile = "113", .discards = 1});
    Deal ended = toDiscard;
    // The rack has no pairs, yet the finish is accepted: Finnished2 does not judge the hand
    // against the way that is claimed.
    ASSERT_TRUE(ended.Finnished2(kOwnSeat, {lower(4), FinishWay::Pairs}));

    const std::tuple<const char*, Deal, int, Move> cases[] = {
        {"out of turn", toDraw, 2, Draw{DrawSource::stack(0), upper(16)}},
        {"a later stack", toDraw, 1, Draw{DrawSource::stack(1), upper(6)}},
        {"an empty pile", toDraw, 1, Draw{DrawSource::pile(), upper(6)}},
        {"onto a tile", toDraw, 1, Draw{DrawSource::stack(0), upper(0)}},
        {"a second draw", toDiscard, 1, Draw{DrawSource::pile(), upper(6)}},
        {"a discard before the draw", toDraw, 1, Discard{upper(0)}},
        {"a finish before the draw", toDraw, 1, Finish{upper(0), FinishWay::Pairs}},
        {"a discard of nothing", toDiscard, 1, Discard{upper(6)}},
        {"no player's way", toDiscard, 1, Finish{upper(0), FinishWay::StacksExhausted}},
        {"a move of nothing", toDraw, 1, RackMove{upper(6), upper(16)}},
        {"a move onto a tile", toDraw, 1, RackMove{upper(0), upper(1)}},
        {"a show of another tile", toDraw, 1, Show{upper(0)}},
        {"a show after the draw", toDiscard, 1, Show{lower(3)}},
        {"a second finish", ended, 1, Finish{lower(4), FinishWay::Pairs}},
    };
    for (const auto& [what, before, seat, move] : cases) {
        Deal deal = before;
        EXPECT_FALSE(deal.apply(Seat(seat), move)) << what;
        // Compares the whole deal, so a refused move must not leave even a partial change behind.
        EXPECT_EQ(deal, before) << what;
    }
}

TEST(Deal, TheTwinIsShownOnceInTheFirstRound) {
    EXPECT_EQ(dealOf({.indicator = 407, .rack = kToDiscard}).showableTwin(), lower(3));
    // Four discards complete the first round.
    EXPECT_FALSE(dealOf({.indicator = 407, .rack = kToDraw, .discards = 4}).showableTwin());

    Deal deal = dealOf({.indicator = 407, .rack = kToDraw, .discards = 3});
    // A twin that lies face down is not offered for showing, and turning it back up brings the
    // offer back.
    deal.flip(lower(3));
    EXPECT_FALSE(deal.showableTwin());
    deal.flip(lower(3));
    EXPECT_EQ(deal.showableTwin(), lower(3));
    // Ends the offer but not the right to show: the show below still succeeds, and a second one is
    // refused.
    deal.noteShowOffered();
    EXPECT_FALSE(deal.showableTwin());
    EXPECT_TRUE(deal.Finnished1(kOwnSeat, {lower(3)}));
    EXPECT_FALSE(deal.Finnished1(kOwnSeat, {lower(3)}));
}

TEST(Deal, EmptyStacksEndItAfterTheDiscard) {
    Deal deal = dealOf({.indicator = 407, .rack = kToDiscard, .stacksEmpty = true});
    // The stacks are empty, but the seat to move still holds its fifteenth tile and must discard
    // first.
    EXPECT_FALSE(deal.endIfExhausted());
    deal.TakePool(kOwnSeat, {upper(0)});
    EXPECT_FALSE(AutoPlay(deal));
    EXPECT_TRUE(deal.endIfExhausted());
    // It reports the end just once, when it happens.
    EXPECT_FALSE(deal.endIfExhausted());
    // Seat 2 was to move when the deal ended, and the seat after it starts the next.
    EXPECT_EQ(deal.nextStarter(), Seat(3));
}

TEST(AutoPlay, DrawsFromTheStackAndDiscardsTheFirstFaceUpTile) {
    // The stack is used even though the pile offers an okey.
    EXPECT_EQ(AutoPlay(dealOf({.indicator = 407, .rack = kToDraw, .pile = "408"})),
              Move(Draw{DrawSource::stack(0), upper(6)}));
    Deal deal = dealOf({.indicator = 407, .rack = kToDiscard});
    // upper(0) is passed over because its tile lies face down.
    EXPECT_EQ(AutoPlay(deal), Move(Discard{upper(1)}));
    // Flips the upper row from its second slot on and the first four of the lower row. With
    // lower(4) face down from the start, no tile is face up, and the first one is discarded after
    // all.
    for (Slot slot : std::span(kSlotsByRow).subspan(1, kColumns + 3)) deal.flip(slot);
    EXPECT_EQ(AutoPlay(deal), Move(Discard{upper(0)}));
}

Snapshot running() {
    return {Phase::Playing,
            dealOf({.indicator = 407, .rack = kToDiscard, .pile = "113 212", .discards = 7}),
            {{20, 18, 16, 14}}};
}

TEST(Snapshot, AJoinerIsToldTheTableInHisOwnNumbering) {
    Snapshot host = running();
    std::vector<int> items = joinItems(host, Seat(3));
    EXPECT_THAT(std::span(items).first(2), ElementsAre(1, 3));
    // After two leading items come the racks, 34 slots each, in the order of seats 3, 4 and 1, so
    // this is the first slot of seat 1.
    EXPECT_EQ(items[2 + 2 * 34], 1101);
    // The points 20 18 16 14 are turned to begin with seat 3: 16 14 20 18.
    EXPECT_THAT(std::span(items).subspan(186),
                ElementsAre(407, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 2, 0, 0, 113, 212, 16, 14, 20, 18, 7, 0, 1));
    EXPECT_EQ(readJoinItems(items).value().deal->position(), seenFrom(host.deal->position(), Seat(3)));

    host.deal->Finnished2(kOwnSeat, {lower(4), FinishWay::Pairs});
    host.Faza = Phase::Ended;
    // The way of the finish does not survive the trip and is read back as Unknown. The finisher,
    // seat 1, is seat 4 to a joiner in seat 2.
    EXPECT_EQ(readJoinItems(joinItems(host, Seat(2))).value().deal->ending(),
              (Ending{FinishWay::Unknown, Seat(4), lower(4)}));
}

TEST(Snapshot, AWatcherCanComeInAnyPhase) {
    Snapshot host = running();
    EXPECT_EQ(readWatchItems(watchItems(host)).value().deal, host.deal);
    host.Faza = Phase::AwaitingDeal;
    // While a new deal is awaited, the deal on the table leaves the own seat nothing to discard.
    EXPECT_FALSE(readWatchItems(watchItems(host)).value().deal->HaveToTake(kOwnSeat));

    const std::vector<int> early = watchItems({.Points = Match().Points()});
    EXPECT_EQ(early.size(), 212U - 4);
    EXPECT_FALSE(readWatchItems(early).value().deal);
}

TEST(Snapshot, NoItemCanBeOutOfRange) {
    const std::vector<int> good = watchItems(running());
    // Spoils one item at a time, once too low and once too high, and leaves out the last two.
    // Adding to at avoids subtracting from an unsigned size.
    for (std::size_t at = 0; at + 2 < good.size(); ++at) {
        for (int bad : {-20, 2'000'000'000}) {
            std::vector<int> items = good;
            items[at] = bad;
            EXPECT_FALSE(readWatchItems(items)) << at;
        }
    }
    EXPECT_FALSE(readWatchItems(std::span(good).first(150)));
}

}  // namespace
}  // namespace velmora::okey::test
