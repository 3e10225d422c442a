/*
 * Lets four computer players finish whole games and checks the rules after every throw. For each
 * throw, playThrow asks Intelect for a pawn, and moveAndCheckPips makes the move and compares the
 * pip counts. Each game has its own fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "games/ludo/computer/computer_player.h"
#include "games/ludo/rules/snapshot.h"

namespace velmora::ludo {
namespace {

constexpr int kGames = 20;

void moveAndCheckPips(Game& game, Pawn pawn) {
    const Seat seat = game.KoiENaRed();
    PerPlayer<int> expected = game.board().FindPip();
    expected[seat] -= game.mdice1().value();
    const std::optional<Moved> moved = game.ChangePlaces(pawn, seat);
    ASSERT_TRUE(moved);
    // Turning off the track into the lane costs one pip more than the die shows.
    if (moved->from.area == Area::Track && moved->to.area != Area::Track) --expected[seat];
    // A captured pawn has all 68 pips to go again. If it had 50 left on the square where it was
    // hit, its seat gains 18.
    for (SeatPawn victim : moved->captured) expected[victim.seat] += 68 - pipsLeft(moved->to, victim.seat);
    ASSERT_EQ(game.board().FindPip(), expected);
}

void playThrow(Game& game, int die) {
    const Seat seat = game.KoiENaRed();
    ASSERT_TRUE(game.ThrowDice(die));
    const std::optional<Pawn> pawn = Intelect(game);
    ASSERT_EQ(game.dropUnplayableThrow(), !pawn);
    if (pawn) {
        // An ASSERT in a helper only leaves that helper, so the macro is needed to stop here as
        // well.
        ASSERT_NO_FATAL_FAILURE(moveAndCheckPips(game, *pawn));
    }
    // A 6 or a win keeps the turn where it is; otherwise it passes to the next seat.
    ASSERT_EQ(game.KoiENaRed(), die == 6 || game.winner() ? seat : seat.next(kPlayers));

    // The reader refuses a board that cannot be.
    const auto joined = readJoinItems(joinItems({game.winner() ? Phase::Ended : Phase::Playing, game}, Seat(4)));
    ASSERT_TRUE(joined);
    // The joined board is turned for seat 4, so that seat's pips appear there under the own seat.
    ASSERT_EQ(joined->game.board().FindPip()[kOwnSeat], game.board().FindPip()[Seat(4)]);
}

TEST(SelfPlay, FourComputersFinishTheirGamesByTheRules) {
    for (int seed = 1; seed <= kGames; ++seed) {
        Random random(seed);
        Game game(random.RandKoiZapochva(kPlayers));
        for (int throws = 0; !game.winner(); ++throws) {
            // Stops a game that would never end.
            ASSERT_LT(throws, 5000);
            ASSERT_NO_FATAL_FAILURE(playThrow(game, random.RandNumber(kDieFaces))) << "seed " << seed;
        }
        for (Seat seat : allSeats(kPlayers))
            EXPECT_EQ(game.board().GetPlayerPosition(seat) == 1, seat == game.winner());
    }
}

}  // namespace
}  // namespace velmora::ludo
