/*
 * Tests the pointer input of a table at two levels. LudoByPointer runs the whole client in
 * simulated time, with LudoPlayer pressing on its view, and looks at whole games. LudoInput and
 * LudoOffline use LudoRig, where the dice are dictated, for single drags, presses, cursors and
 * ticks.
 */
#include "games/ludo/player/ludo_player.h"
#include "ludo_rig.h"
#include "support/trace_log.h"

namespace velmora::ludo::test {
namespace {

using namespace testing;
using namespace velmora::test;

QPointF square(int number) {
    return onTable(pplace.at(number));
}

/// The whole client with the real plugin; the user has nothing but moves, presses and releases on its view.
class LudoByPointer : public TestWithParam<Platform> {
protected:
    LudoByPointer() {
        client.app.kit.windows.removeAllWindows();
        client.app.kit.windows.CreateWindow("Ludo");
        client.click("Local Game");
        client.awaitGame();
    }

    const Game& game() { return player.game().game(); }
    bool userThrows() { return game().KoiENaRed() == kOwnSeat && !game().turn().zar; }

    // The order of the members counts: device, client and player are built from members above
    // them, and the log comes first so that it also hears the others being built and destroyed.
    const TraceLog log;
    ManualClock clock;
    Device device{clock, 7};
    TestClient client{device, testConfiguration(GetParam())};
    Referee referee;
    LudoPlayer player{{client, referee}};
};

TEST_P(LudoByPointer, AGameIsPlayedToItsEndAndTheNextBegins) {
    player.playUntil([&] { return player.matchesRecorded() == 1; }, 2h);
    const QString result = game().winner() == kOwnSeat ? "w;" : "l;";
    EXPECT_TRUE(
        device.profile.GetProfileString("Ludo").endsWith("> Player1, Computer2, Computer3, Computer4 " + result));

    const Seat starter = game().nextStarter();
    client.click("Yes");
    EXPECT_EQ(game(), Game(starter));
    EXPECT_THAT(referee.report.findings, IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(device.server.takeSent(), IsEmpty());
}

TEST_P(LudoByPointer, TheDieWaitsForAPressUnlessItIsThrownAutomatically) {
    ASSERT_TRUE(clock.advanceUntil([&] { return userThrows(); }));
    clock.advance(1min);
    ASSERT_TRUE(userThrows());
    client.user().click(client.onTable(kOwnDie));
    EXPECT_TRUE(game().turn().zar);

    player.playUntil([&] { return userThrows(); });
    client.chooseMenuItem("Options", "Automatic dice throw");
    // A throw that fits no pawn passes by, so it may take many turns before one waits that the
    // user can play.
    ASSERT_TRUE(clock.advanceUntil([&] { return game().CanPlay(kOwnSeat); }, 30min));
    // The move stays the user's.
    const Game thrown = game();
    clock.advance(1min);
    EXPECT_EQ(game(), thrown);
}

INSTANTIATE_TEST_SUITE_P(InBothModes, LudoByPointer, Values(Platform::Web, Platform::Android));

TEST(LudoInput, TheTopOfAStackIsDraggedAndMovesOnlyIfItIsDroppedOnItsTarget) {
    // Three pawns share square 9, so Third is the top one. The fourth pawn is in the yard, where a
    // three does not let it go, hence the arrow.
    LudoRig rig;
    NSSC& table = rig.joinAt(thrown(1, 3, {{9, 9, 9}}));
    EXPECT_EQ(rig.hover(square(9)), Cursor::Hand);
    EXPECT_EQ(rig.hover(onTable(pplaceb[kOwnSeat][3])), Cursor::Arrow);

    rig.press(square(9));
    EXPECT_EQ(rig.hover({300, 300}), Cursor::Grab);
    EXPECT_EQ(table.picture().inHand().pos(), QPointF(289, 289));
    EXPECT_THAT(table.picture().stars(), ElementsAre(square(12)));
    // This drop is 12 away from the target and fails; the one below, at 11, counts.
    rig.release(square(12) + QPointF(12, 0));
    EXPECT_THAT(table.picture().stars(), IsEmpty());
    EXPECT_TRUE(table.picture().pionka(kOwnSeat, Pawn::Third).isVisible());
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    // This square lies in the stage's lower rim.
    rig.advance(300ms);
    rig.drag(square(9), square(12) + QPointF(11, 0));
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k3|8|1"));
    EXPECT_EQ(codeOf(table, 1, 3), 12);
}

TEST(LudoInput, APawnDraggedOffThePlayAreaGoesBack) {
    LudoRig rig;
    rig.joinAt(thrown(1, 3, {{9}}));
    rig.press(square(9));
    // Leaving the play area ends the drag, so the later release on the target square no longer
    // moves the pawn.
    EXPECT_EQ(rig.hover({5, 300}), Cursor::Null);
    rig.release(square(12));
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST(LudoInput, AFinishingPawnIsDroppedOnAnyFreeSlot) {
    LudoRig rig;
    NSSC& table = rig.joinAt(thrown(1, 5, {{116, 111, 118}}));
    const auto way = [](int step) { return onTable(pplacef[kOwnSeat].at(step - 1)); };
    rig.press(way(1));
    // The pawn on 111 finishes with the five. Steps 6 and 8 are taken by 116 and 118, which leaves
    // 7 and 9; a drop on 8 is refused.
    EXPECT_THAT(table.picture().stars(), ElementsAre(way(7), way(9)));
    rig.release(way(8));
    EXPECT_EQ(codeOf(table, 1, 2), 111);

    rig.advance(300ms);
    rig.drag(way(1), way(9));
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k2|9|1"));
}

TEST(LudoInput, APressMovesOnAPhoneAndADoublePressElsewhere) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        LudoRig rig(platform);
        // The six brings the pawn out to square 0, where it captures both pawns of seat 2. It also
        // leaves the user on turn, so the die can be pressed again.
        NSSC& table = rig.joinAt(thrown(1, 6, {{}, {0, 0}}));
        const QPointF yard = onTable(pplaceb[kOwnSeat][1]);
        rig.click(kOwnDie);
        rig.press(yard);
        rig.release(yard);
        if (platform == Platform::Web) {
            EXPECT_THAT(rig.takeSent(), IsEmpty());
            rig.advance(200ms);
            rig.press(yard);
        }
        EXPECT_THAT(rig.takeSent(), ElementsAre("$k2|7|1"));
        EXPECT_EQ(codeOf(table, 2, 2), 222);
        EXPECT_EQ(rig.hover(kOwnDie), Cursor::Hand);
    }
}

TEST(LudoOffline, AComputerThrowsInOneTickAndMovesInTheNext) {
    LudoRig rig;
    NSSC& table = rig.offlineFrom(4);
    rig.willThrow({6, 2});
    rig.hover(kOwnDie);
    rig.advance(1s);
    EXPECT_EQ(table.game().mdice1(), 6);
    // After a six, the move out to 42 and the next throw come in the same tick.
    rig.advance(1s);
    EXPECT_EQ(codeOf(table, 4, 1), 42);
    EXPECT_EQ(table.game().mdice1(), 2);
    EXPECT_EQ(rig.shell.cursor, Cursor::Arrow);
    rig.advance(1s);
    EXPECT_EQ(codeOf(table, 4, 1), 44);
    // The pointer has not moved; the cursor changes because the turn has come to the user.
    EXPECT_EQ(rig.shell.cursor, Cursor::Hand);
    EXPECT_THAT(rig.audio.played.filter("dice"), SizeIs(2));
    EXPECT_THAT(rig.audio.played.filter("moveok"), SizeIs(2));
    EXPECT_EQ(rig.shell.advertisementChecks, 1);
}

}  // namespace
}  // namespace velmora::ludo::test
