/*
 * Checks the time limit on a player's turn with a tiny game that records what happens to it as a
 * list of events. The limit is 25 seconds and runs when somebody else is kept waiting. When it
 * ends, the game gets an `auto` event, until too many in a row end the stay. The pause box shows
 * the seconds left, the pause button and the pauses of others.
 */
#include "tiny_game.h"

namespace velmora::test {
namespace {

constexpr QPointF kPauseButton{680, 490};

TEST(Countdown, RunsOnlyInCompany) {
    TableRig alone, offline, watcher;
    for (auto [rig, game] : {std::pair{&alone, &alone.host<Four>({})}, std::pair{&offline, &offline.offline<Four>()},
                             std::pair{&watcher, &watcher.watch<Four>()}}) {
        rig->feed("$|v|1?|");
        game->turn = Awaited::OwnMove;
        rig->advance(40s);
        // The timer still stands at its full 25 after 40 seconds, so it never started.
        EXPECT_EQ(game->countdown().online_timer(), 25);
        EXPECT_EQ(game->pauseBox().box().text(), "");
        EXPECT_NE(rig->hover(kPauseButton), Cursor::Hand);
    }
}

// A user may inherit a table at which nobody but the computers is left to play. Those who watch him must not wait
// for ever if he has gone; once they have gone too, he plays at his own pace again.
TEST(Countdown, RunsForAHostWhileWatchersFollowHim) {
    TableRig rig;
    auto& game = rig.join<Four>();
    // Bob leaves and the other seats are the computers', so the user becomes host with nobody
    // waiting for him.
    rig.feed("$|a|bob|$|a|Computer3|$|a|Computer4|$|g|bob|$|k|2|$|k|3|$|k|4|$|l|1|");
    rig.answer();
    game.turn = Awaited::OwnMove;
    rig.advance(30s);
    EXPECT_THAT(game.events, ElementsAre("host"));

    rig.shell.watchedNow = true;
    rig.feed("$|u|0|");
    rig.advance(30s);
    EXPECT_THAT(game.events, ElementsAre("host", "auto"));
    EXPECT_TRUE(game.pauseBox().buttonShown());

    rig.shell.watchedNow = false;
    // The turn is set again so that a running countdown would have something to act on in the 60
    // seconds that follow.
    game.turn = Awaited::OwnMove;
    rig.advance(60s);
    EXPECT_THAT(game.events, ElementsAre("host", "auto"));
    EXPECT_FALSE(game.pauseBox().buttonShown());
}

TEST(Countdown, WarnsOnlyOfAMoveAndTheThirdTimeoutInARowEndsTheStay) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"bob"});
    game.turn = Awaited::OwnDecision;
    rig.advance(21s);
    // 25 seconds less the 21 that have passed. A decision shows the number but gives no sound and
    // no pause button.
    EXPECT_EQ(game.pauseBox().box().text(), "4");
    EXPECT_FALSE(game.pauseBox().buttonShown());
    EXPECT_THAT(rig.audio.played, IsEmpty());

    game.turn = Awaited::OwnMove;
    ASSERT_TRUE(rig.advanceUntil([&] { return game.events.size() == 2; }));
    EXPECT_THAT(rig.audio.played, ElementsAre(testing::Truly([](const QString& f) { return f.contains("no_time"); })));
    // The click breaks the row after two timeouts. Two more `auto` events follow, and the third
    // timeout ends the stay instead of adding another.
    rig.click({0, 0});
    rig.advance(100s);
    EXPECT_THAT(game.events, ElementsAre("auto", "auto", "single", "auto", "auto"));
    EXPECT_EQ(rig.shell.ended, "AutoSitOut");
}

TEST(Countdown, TheUserMayPauseOnceInAMatch) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"bob"});
    game.turn = Awaited::OwnMove;
    rig.advance(1s);
    EXPECT_TRUE(game.pauseBox().buttonShown());
    EXPECT_EQ(rig.hover(kPauseButton), Cursor::Hand);

    rig.click(kPauseButton);
    EXPECT_EQ(game.pauseBox().box().text(), "180");
    EXPECT_FALSE(game.pauseBox().buttonShown());
    // A second press sends nothing, as the single line below shows.
    rig.click(kPauseButton);
    EXPECT_EQ(said(rig), "*Aann");

    // A new match gives the user his pause back.
    game.beginMatch();
    rig.click(kPauseButton);
    EXPECT_EQ(said(rig), "*Aann");
}

TEST(Countdown, AnotherPlayersPauseBlinks) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"bob"});
    game.turn = Awaited::OthersMove;
    rig.feed("*|C|bob|");
    // The text is shown and hidden by turns, one second each.
    for (const char* shown : {"Pause: bob", "", "Pause: bob"}) {
        EXPECT_EQ(game.pauseBox().box().text(), shown);
        rig.advance(1s);
    }
}

}  // namespace
}  // namespace velmora::test
