/*
 * Plays the table against a scripted server: messages are fed in, and ElementsAre compares the
 * answers as whole lists, so an extra message fails a test as much as a missing one. The tests
 * take the user through the roles of host, joiner, heir to a host who left, and watcher. Computers
 * play and countdowns run out when a test advances the clock. takeSent() empties the list, so it
 * shows what was sent since its last call.
 */
#include "ludo_rig.h"
#include "support/trace_log.h"

namespace velmora::ludo::test {
namespace {

using namespace testing;

const QString kYards = "211?212?213?214?221?222?223?224?231?232?233?234?241?242?243?244?";

/// Bob, at seat 2, has only to move his last pawn in. The user is ahead of the others.
Game bobAboutToWin() {
    return thrown(2, 1, {{30}, {126, 127, 128, 125}});
}
const QString kBobsWinningMove = "$|f|4|9|2|";

TEST(LudoHost, StartsTheTableAndReportsItsOwnAndTheComputersTurns) {
    LudoRig rig;
    NSSC& table = rig.hostFrom(1, {"", "bob", ""});
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$dComputer4", "$dann", "$dComputer2", "$e3"));

    // The user's two fits no pawn and is dropped. The computer at seat 2 takes the six out of the
    // yard and, still on turn, the one as well.
    rig.willThrow({2, 6, 1});
    rig.click(kOwnDie);
    rig.advance(5s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$o2", "L", "$o6", "$k1|6|2", "$o1", "$k1|6|2"));

    rig.feed("$|e|6|$|f|2|7|3|");
    EXPECT_EQ(codeOf(table, 3, 2), 28);
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    // The computer plays on for a user who leaves.
    rig.willThrow({3});
    // Bob's six left him on turn, so the computer throws the three for him: 28 + 3 = 31.
    rig.feed("$|g|bob|");
    EXPECT_TRUE(rig.advanceUntil([&] { return codeOf(table, 3, 2) == 31; }, 2s));
}

TEST(LudoHost, AloneHasNoCountdown) {
    LudoRig rig;
    NSSC& table = rig.hostFrom(1, {});
    rig.advance(2min);
    EXPECT_EQ(table.game(), Game(kOwnSeat));
}

TEST(LudoHost, HandsAComputersSeatOverInMidTurnAndTellsWatchersOfTheTable) {
    LudoRig rig;
    rig.hostFrom(3, {"eve", "", ""});
    rig.willThrow({6, 4});
    rig.advance(2s);
    rig.takeSent();

    // The computer has moved out to 28 and thrown a four when bob takes its seat. The watcher
    // reads the host's numbering; bob reads his own, in which he is seat 1 and 28 becomes 0. The
    // four stays for bob to play, so no move is sent.
    rig.feed("$|u|7|$|p|bob|3|");
    rig.answer();
    rig.advance(5s);
    EXPECT_THAT(
        rig.takeSent(),
        ElementsAre("$|z|7|ann?eve?Computer3?Computer4?1?3?4?4?0?1?" + QString(kYards).replace("231", "28") + "1?",
                    "$s3|1", "$w3|bob",
                    "$|q|3|Computer4?ann?eve?1?1?4?4?1?" + QString(kYards).replace("211", "0") + "1?", "$c3|3"));
}

TEST(LudoPlayerSeat, StartsWhicheverOfColourAndStarterComesFirst) {
    for (const QString start : {"$|c|3|$|b|1|", "$|b|1|$|c|3|"}) {
        LudoRig rig;
        NSSC& table = rig.join<NSSC>();
        rig.feed("$|a|Computer4|$|a|bob|$|a|Computer2|" + start);
        rig.willThrow({5});
        rig.click(kOwnDie);
        EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$y", "$o5", "L"));
        EXPECT_EQ(table.picture().board().path(), "files/nssc/board3.gif");
        // Colours go round from the user's own: seat 1 has 3, seat 2 has 4 and seat 3 has 1.
        EXPECT_EQ(table.picture().pionka(Seat(3), Pawn::First).path(), "files/nssc/p1.gif");
    }
}

TEST(LudoPlayerSeat, TakesAThrowThatOvertakesItsOwnDrop) {
    for (const int seat : {1, 2}) {
        LudoRig rig;
        // With the pawns in the yard the three fits none, yet this client still has it waiting
        // when the next seat's six comes in.
        NSSC& table = rig.joinAt(thrown(seat, 3, {}));
        rig.feed("$|e|6|");
        EXPECT_EQ(table.game().turn(), (Turn{Seat(seat + 1), 6, true}));
    }
}

// The host tells the seats of a new game one after another, so bob may have thrown and moved before this seat hears.
TEST(LudoPlayerSeat, TakesTheThrowsAndMovesThatOvertakeTheStarter) {
    for (const bool betweenGames : {false, true}) {
        SCOPED_TRACE(betweenGames ? "between two games" : "at the start of the table");
        LudoRig rig;
        NSSC& table = betweenGames ? rig.joinAt(bobAboutToWin()) : rig.join<NSSC>();
        if (betweenGames) {
            rig.feed(kBobsWinningMove);
            rig.answer();
            rig.answer();
        } else {
            rig.feed("$|a|bob|$|a|Computer3|$|a|eve|$|c|2|");
        }
        rig.feed("$|e|6|$|f|1|6|2|$|e|2|");
        // The messages wait until the starter is known. Then the six and the move put bob's pawn
        // on 14, and the two stays to be played.
        EXPECT_NE(table.Faza(), Phase::Playing);

        rig.feed("$|b|2|");
        EXPECT_EQ(codeOf(table, 2, 1), 14);
        EXPECT_EQ(table.game().turn(), (Turn{Seat(2), 2, true}));
    }
}

TEST(LudoPlayerSeat, RefusesThrowsAndMovesThatAreNotDue) {
    const struct {
        Game game;
        const char* message;
        int logged = 0;
    } cases[] = {
        {thrown(1, 3, {{5}}), "$|e|4|", 1},        // the user still has to move
        {thrown(2, 3, {{}, {20}}), "$|e|4|"},      // so has the other seat
        {Game(Seat(2)), "$|e|7|"},                 // not on the die
        {Game(Seat(2)), "$|f|1|6|2|"},             // no throw
        {thrown(2, 3, {{}, {20}}), "$|f|2|7|2|"},  // out of the yard without a six
        {thrown(2, 6, {}), "$|f|1|6|3|"},          // not on turn
        {thrown(1, 6, {}), "$|f|1|6|1|"},          // the user's own pawn
        {thrown(2, 6, {}), "$|f|5|6|2|$|f|1|5|2|"},
        {thrown(2, 6, {}), "$|b|5|$|d|$|m|$|n|$|r|"},
    };
    // A refused message must leave the game as it was. A throw that arrives while the user has to
    // move is expected in the server log as well.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        const velmora::test::TraceLog log;
        LudoRig rig;
        NSSC& table = rig.joinAt(each.game);
        rig.feed(each.message);
        EXPECT_EQ(table.game(), each.game);
        EXPECT_THAT(rig.shell.serverLog, SizeIs(each.logged));
    }
}

TEST(LudoPlayerSeat, IsPlayedForTwiceAndThenTakenOffTheTable) {
    LudoRig rig;
    rig.joinAt(Game(kOwnSeat));
    // The six matters: it allows a move and keeps the turn, so the first two timeouts cost a throw
    // and a move, and the third ends the seat.
    rig.willThrow({6});
    rig.advance(14s);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    EXPECT_THAT(rig.audio.played.filter("no_time"), SizeIs(1));
    rig.advance(40s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$o6", "$k1|6|1"));
    EXPECT_EQ(rig.shell.ended, "AutoSitOut");
}

TEST(LudoPlayerSeat, APawnHeldOverItsTargetIsPutDownWhenTheTimeIsUp) {
    LudoRig rig;
    // Both pawns can use the two, so the message shows that the held pawn is taken, though the
    // button is still down.
    rig.joinAt(thrown(1, 2, {{3, 20}}));
    rig.press(onTable(pplace[20]));
    rig.hover(onTable(pplace[22]));
    rig.advance(17s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k2|7|1"));
}

TEST(LudoPlayerSeat, PausesOnceInAGameAndSeesOthersPause) {
    LudoRig rig;
    NSSC& table = rig.joinAt(Game(kOwnSeat));
    rig.click(kPauseButton);
    rig.click(kPauseButton);
    rig.advance(170s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("*Aann"));

    rig.feed("$|b|1|");
    EXPECT_EQ(table.countdown().online_timer(), 15);
    rig.click(kPauseButton);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "*Aann"));

    rig.feed("$|b|2|*|C|bob|");
    EXPECT_EQ(table.countdown().pause_player(), "bob");
    rig.feed("$|e|1|");
    EXPECT_EQ(table.countdown().pause_player(), "");
}

TEST(LudoPlayerSeat, WinsAndThrowsNoMoreUntilTheNextGame) {
    LudoRig rig(Platform::Android);
    NSSC& table = rig.joinAt(thrown(1, 1, {{116, 117, 118, 115}}));
    // On Android a single press moves. Index 4 is the pawn's square 115, and the fourth slot, 119,
    // is the free one.
    rig.click(onTable(pplacef[kOwnSeat][4]));
    EXPECT_EQ(rig.boxText(), "Game won by ann");
    rig.answer();
    rig.answer();
    rig.click(kOwnDie);
    rig.advance(1min);
    rig.feed("$|e|3|");
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k4|9|1", "$n1", "R"));
    EXPECT_TRUE(rig.profile.GetProfileString("Ludo").endsWith("> ann, bob, Computer3, eve w;"));

    // The wait has not used up the time for the first throw.
    rig.feed("$|b|1|");
    rig.advance(10s);
    EXPECT_EQ(table.game(), Game(kOwnSeat));
}

TEST(LudoPlayerSeat, WhoAnswersNoBoxLeavesForTheLobby) {
    LudoRig rig;
    rig.joinAt(bobAboutToWin());
    rig.feed(kBobsWinningMove);
    rig.advance(32s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$n2"));
    EXPECT_EQ(rig.shell.ended, "GoToLobby");
}

TEST(LudoPlayerSeat, LateAnswersReportTheOldGameAndLeaveTheNewOneRunning) {
    LudoRig rig;
    NSSC& table = rig.joinAt(bobAboutToWin());
    rig.feed(kBobsWinningMove + "$|b|3|");
    // The new game has begun while the boxes of the old one are open; answering them must not end
    // it.
    rig.answer();
    rig.answer();
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$n2"));
    EXPECT_EQ(table.Faza(), Phase::Playing);
}

TEST(LudoHeir, PlaysTheComputersAndHandsOutTheFirstHostsColours) {
    LudoRig rig;
    rig.joinAt(thrown(3, 4, {{}, {}, {30}}));
    rig.feed("$|g|bob|$|k|2|$|k|3|$|k|7|$|o|4|$|l|1|");
    rig.answer();
    rig.advance(5s);
    // Seat 3 already had its four waiting, so the heir sends the move without a throw.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k1|6|3"));

    rig.feed("$|p|joe|3|");
    rig.answer();
    // The first host gave this user colour 2; seat 3 is two seats on and gets 4.
    EXPECT_THAT(rig.takeSent(), Contains("$c3|4"));
}

TEST(LudoHeir, StartsTheNextGameOnceEverybodyIsReady) {
    LudoRig rig;
    // Asked before bob's move, because the next game replaces the one that knows it.
    const Seat starter = rig.joinAt(bobAboutToWin()).game().nextStarter();
    rig.feed(kBobsWinningMove + "$|k|5|$|o|2|$|l|1|");
    rig.advance(1s);
    rig.answer();
    rig.answer();
    rig.advance(1s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$n2"));

    rig.feed("$|h|");
    rig.advance(100ms);
    EXPECT_THAT(rig.takeSent(),
                ElementsAre("$y", "$b" + QString::number(starter.seenFrom(Seat(2), kPlayers).number())));
}

TEST(LudoHeir, WhoJoinedBetweenTwoGamesStartsTheNext) {
    LudoRig rig;
    // Seat 4 started the finished game, so seat 1 is next. This user did not see the end of it and
    // has no box to answer.
    NSSC& table = rig.joinAt(Game(Seat(4), boardOf({{}, {126, 127, 128, 129}}), {Seat(2)}), Phase::Ended);
    rig.feed("$|l|1|");
    rig.advance(100ms);
    EXPECT_EQ(table.Faza(), Phase::Playing);
    EXPECT_EQ(table.game(), Game(kOwnSeat));
}

TEST(LudoWatcher, FollowsTheGameInTheHostsColourAndKeepsOutOfIt) {
    LudoRig rig;
    NSSC& table = rig.watch<NSSC>("bob");
    const QString pawns = QString(kYards).replace("211?212?213?214", "116?117?118?115");
    rig.feed("$|e|2|$|v|?eve?Computer3?Computer4?1?4?2?2?3?1?" + pawns + "9?|");
    EXPECT_EQ(table.Faza(), Phase::NotStarted);
    rig.feed("$|v|?eve?Computer3?Computer4?1?4?2?2?3?1?" + pawns + "2?|");
    EXPECT_EQ(table.picture().board().path(), "files/nssc/board2.gif");

    rig.advance(1min);
    // The two of seat 4 fits no pawn in its yard, so the one is bob's at seat 1 and brings his
    // last pawn home from 115.
    rig.feed("$|e|1|$|f|4|9|1|");
    EXPECT_EQ(rig.boxText(), "Game won by bob");
    rig.answer();
    EXPECT_EQ(rig.topWindow(), "");
    rig.feed("$|b|2|");
    EXPECT_EQ(table.game(), Game(Seat(2)));
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    EXPECT_EQ(rig.profile.GetProfileString("Ludo"), "");

    rig.feed("$|t|");
    EXPECT_EQ(rig.shell.ended, "unloadGame");
}

}  // namespace
}  // namespace velmora::ludo::test
