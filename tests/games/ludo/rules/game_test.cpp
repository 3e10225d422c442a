/*
 * Drives Game and the drawing points through hand-made boards and checks moves, captures, turns,
 * refusals and ranks. Boards are lists of position codes per seat, and a pawn left out stands in
 * its yard. thrown() gives a game in which the named seat has the given throw waiting, so a test
 * can call ChangePlaces() at once.
 */
#include <gmock/gmock.h>

#include "games/ludo/fixtures/boards.h"
#include "games/ludo/rules/pawn_points.h"

namespace velmora::ludo::test {
namespace {

TEST(Game, APawnFollowsItsSeatsPath) {
    struct Case {
        int seat, from, die;
        std::optional<int> to;
    };
    const Case cases[] = {
        {3, 231, 6, 28},  {3, 231, 5, {}}, {1, 50, 5, 55},  {1, 55, 1, 111}, {1, 55, 5, 115},
        {1, 55, 6, 116},  {2, 55, 1, 0},   {2, 11, 2, 13},  {2, 11, 3, 121}, {4, 141, 4, 145},
        {4, 141, 5, 146}, {4, 141, 6, {}}, {4, 145, 2, {}}, {4, 146, 1, {}},
    };
    for (const Case& c : cases) {
        const Seat seat(c.seat);
        Codes codes(c.seat);
        // The list ends with the seat under test, so its first pawn gets the code. From 55 seat 2
        // goes on to square 0, while seat 1 turns into its lane at 111. The finish needs the exact
        // throw: 141 + 5 gives 146, a six is refused.
        codes.back() = {c.from};
        const auto moved = thrown(c.seat, c.die, codes).ChangePlaces(Pawn::First, seat);
        EXPECT_EQ(moved ? std::optional(positionCode(moved->to, seat, Pawn::First)) : std::nullopt, c.to)
            << c.from << " + " << c.die;
    }
}

// Both sixes bring a pawn out on square 14. The first captures three, the second joins its own
// pawn, and the one then takes the last pawn on 15 and passes the turn.
TEST(Game, LandingCapturesAWholeStackButNeverOwnPawns) {
    Game game = thrown(2, 6, {{14, 14, 14, 15}});
    EXPECT_EQ(game.ChangePlaces(Pawn::First, Seat(2)).value().captured.size(), 3U);
    ASSERT_TRUE(game.ThrowDice(6));
    game.ChangePlaces(Pawn::Second, Seat(2));
    ASSERT_TRUE(game.ThrowDice(1));
    game.ChangePlaces(Pawn::Second, Seat(2));
    EXPECT_EQ(game.board(), boardOf({{}, {14, 15}}));
    EXPECT_EQ(game.turn(), (Turn{Seat(3), 1, false}));
}

TEST(Game, AnUnplayableThrowIsDroppedAndASixThrowsAgain) {
    Game game = thrown(4, 6, {{}, {}, {}, {141, 147, 148, 149}});
    EXPECT_TRUE(game.dropUnplayableThrow());
    EXPECT_EQ(game.turn(), (Turn{Seat(4), 6, false}));

    // The waiting three fits no pawn, so the new throw drops it and is booked for the next seat.
    game = thrown(4, 3, {});
    EXPECT_TRUE(game.ThrowDice(6));
    EXPECT_EQ(game.turn(), (Turn{kOwnSeat, 6, true}));
}

TEST(Game, WhatIsNotAllowedChangesNothing) {
    const Game before = thrown(2, 3, {{5}, {221, 20}});
    Game game = before;
    EXPECT_FALSE(game.ChangePlaces(Pawn::First, Seat(2)));
    EXPECT_FALSE(game.ChangePlaces(Pawn::First, kOwnSeat));
    EXPECT_FALSE(game.ThrowDice(6));
    EXPECT_FALSE(game.dropUnplayableThrow());
    EXPECT_EQ(game, before);
    EXPECT_EQ(game.PlayRnd(), Pawn::Second);

    game = Game(kOwnSeat, before.board(), {kOwnSeat});
    EXPECT_FALSE(game.ChangePlaces(Pawn::First, kOwnSeat));
    EXPECT_FALSE(game.ThrowDice(0));
    EXPECT_FALSE(game.ThrowDice(7));
}

TEST(Game, TheFourthPawnHomeWinsAndTheOthersRankByPips) {
    Game game = thrown(1, 1, {{115, 115, 118, 119}, {14, 125}, {30, 133}, {41}});
    game.ChangePlaces(Pawn::Second, kOwnSeat, FinishSlot::First);
    EXPECT_FALSE(game.winner());
    EXPECT_FALSE(game.board().FinPlace(kOwnSeat, FinishSlot::Second));

    game = Game(kOwnSeat, game.board(), {kOwnSeat, 1, true});
    EXPECT_EQ(game.ChangePlaces(Pawn::First, kOwnSeat).value().to, Place::finish(FinishSlot::First));
    EXPECT_EQ(game.winner(), kOwnSeat);
    EXPECT_EQ(game.KoiENaRed(), kOwnSeat);
    EXPECT_FALSE(game.ThrowDice(3));

    // Seat 2 has 62 pips from square 14, 1 from 125 and twice 68 in the yard, 199 together. Equal
    // pips share a place, and the next place is skipped.
    EXPECT_THAT(game.board().FindPip().values, testing::ElementsAre(0, 199, 199, 211));
    std::vector<int> places;
    for (Seat seat : allSeats(kPlayers)) places.push_back(game.board().GetPlayerPosition(seat));
    EXPECT_THAT(places, testing::ElementsAre(1, 2, 2, 4));
}

TEST(PawnPoints, StacksFanOutExceptInTheFirstFinishSlot) {
    const Board board = boardOf({{0, 9, 0, 0}, {126, 126}});
    EXPECT_EQ(ppoint(board, kOwnSeat, Pawn::Fourth), (Point{610, 297}));
    EXPECT_EQ(ppoint(board, Seat(2), Pawn::Second), (Point{394, 305}));
    EXPECT_EQ(ppoint(board, Seat(2), Pawn::Fourth), (Point{238, 470}));
    EXPECT_EQ(topOfStack(board, kOwnSeat, Pawn::First), Pawn::Fourth);
    EXPECT_EQ(topOfStack(board, Seat(2), Pawn::Third), Pawn::Third);
}

}  // namespace
}  // namespace velmora::ludo::test
