/*
 * Pins down the numbers by which the computer picks a pawn: the worth of a square, the score of a
 * move and the final choice. Each table row sets up a board from pawn codes, one list per seat in
 * seat order, and gives the exact result. Sums are written out term by term, so a failure shows
 * which weight has changed.
 */
#include "games/ludo/computer/computer_player.h"

#include <gtest/gtest.h>

#include "games/ludo/fixtures/boards.h"

namespace velmora::ludo::test {
namespace {

// Seat 2 plays throughout. It starts on square 14 and turns home after square 13.

TEST(SquareValue, WeighsPreyAgainstThreats) {
    // In the first prey row, seat 1 has pawns 2, 2, 6 and 7 squares ahead of square 20. The pair
    // on 22 counts once, 26 is the last square in reach and 27 is too far, which leaves two terms.
    const std::tuple<const char*, int, Codes, int> cases[] = {
        {"a start square with pawns in its yard", 28, {}, -42},
        {"a start square with an empty yard", 28, {{}, {}, {136, 137, 138, 139}}, 0},
        {"prey counts once a square, six ahead at most", 20, {{22, 22, 26, 27}}, 27 + 31},
        {"prey beyond the turn home", 10, {{13, 14}}, 18},
        {"threats, six behind at most", 23, {{22, 22, 17, 16}}, -2 * 52},
        {"a threat from across square 0", 2, {{}, {}, {54}}, -17},
        {"seat 1 turns home before square 0", 2, {{54}}, 0},
        {"seat 3 turns home before square 28", 30, {{}, {}, {27}}, 0},
        {"a racing seat is better prey", 20, {{}, {126, 127, 128, 125}, {22, 22, 24, 132}}, 85 + 87},
        {"and no threat", 25, {{}, {126, 127, 128, 125}, {22, 22, 24, 135}}, 0},
    };
    for (const auto& [what, square, codes, value] : cases) {
        EXPECT_EQ(HowGoodIsPos(square, Situation(boardOf(codes), Seat(2))), value) << what;
    }
}

TEST(MoveScore, AddsUpItsTerms) {
    // The score is always that of the first pawn, and it is empty when that pawn cannot move, as
    // with a 5 in the yard. A loss is still a score: landing on an own pawn gives 4 + 6 - 30 =
    // -20. The last two rows differ by one square, 48 against 47, and mark where the bonus for
    // finishing begins.
    const std::tuple<const char*, int, Codes, std::optional<int>> cases[] = {
        {"stuck in the yard", 5, {}, {}},
        {"out onto an empty track", 6, {}, 240},
        {"out with plenty on the track", 6, {{}, {221, 20, 21}}, 0},
        {"out onto an own pawn", 6, {{}, {221, 14}}, 3 * 18 - 120},
        {"out onto a stack", 6, {{14, 14}}, 240 + 120},
        {"out behind prey", 6, {{15, 15, 17, 20}}, 240 + 20 + 18 + 14},
        {"out in front of threats", 6, {{12, 10, 9, 7}}, 240 - 19 - 17 - 16},
        {"along the track", 3, {{}, {20}}, 4 + 6},
        {"onto an own pawn", 3, {{}, {20, 23}}, 4 + 6 - 30},
        {"off its start square", 3, {{}, {14}}, 4 - 2 * 56 + 3 * 56},
        {"capturing two of a seat that leads", 3, {{20, 20}, {17}}, 4 + 3 + 390 + 2 * (263 - 220) - 3 * 25},
        {"capturing from a seat that trails", 3, {{20}, {17, 127}}, 4 + 3 + 270 - 3 * 25},
        {"turning home", 4, {{13, 8, 7}, {10}}, 104 + 40 + 34},
        {"onto a stack in the lane", 2, {{}, {121, 123, 123}}, -10},
        {"finishing early", 1, {{}, {125}}, 0},
        {"finishing late", 1, {{}, {125, 48, 128, 129}}, 50},
        {"finishing with 30 pips left", 1, {{}, {125, 47, 128, 129}}, 0},
    };
    for (const auto& [what, die, codes, score] : cases) {
        const Game game = thrown(2, die, codes);
        EXPECT_EQ(moveScore(game, Pawn::First), score) << what;
        // Turning the board so that seat 2 becomes seat 1 must not change the score, so no term
        // may depend on the seat's number.
        EXPECT_EQ(moveScore(game.seenFrom(Seat(2)), Pawn::First), score) << what << ", as seat 1";
    }
}

TEST(ComputerPlayer, MovesTheFirstBestPawnThatMayMove) {
    // The first pawn is already home, so the 6 goes to the second, which leaves the yard.
    EXPECT_EQ(Intelect(thrown(2, 6, {{}, {126}})), Pawn::Second);
    EXPECT_EQ(Intelect(thrown(2, 3, {{}, {20, 31}})), Pawn::Second);
    EXPECT_EQ(Intelect(thrown(2, 2, {{}, {124, 121, 123, 129}})), Pawn::First);
    // The first pawn would overshoot and the second needs a 6 to come out. Only the third can
    // move, though it lands on 28, a start square with pawns still in its yard.
    EXPECT_EQ(Intelect(thrown(2, 3, {{}, {124, 222, 25}})), Pawn::Third) << "even at a loss";
    EXPECT_FALSE(Intelect(thrown(2, 3, {})));
}

}  // namespace
}  // namespace velmora::ludo::test
