/*
 * Covers what a game inherits apart from table messages: loading, names, drawing, resting frames,
 * the match history and the question about another match. Time moves when advance is called, so a
 * check between two advances sees the state before the next frame. Online and offline rigs are set
 * side by side where the outcome differs.
 */
#include <gtest/gtest-spi.h>

#include "tiny_game.h"

namespace velmora::test {
namespace {

TEST(MainGames, ReportsItsLoadLaterAndAMissingPictureAsAFailure) {
    TableRig rig;
    Four game(rig.services);
    game.needed = QStringList(20, "files/frame.gif");
    rig.shell.adopt(game);
    // The shell hears of the load a frame later, not from inside this call.
    game.InitWindowPointer({.lng = rig.language});
    EXPECT_FALSE(rig.shell.loaded);
    rig.advance(kFrame);
    EXPECT_TRUE(rig.shell.loaded);
    // The game is a local that dies before the rig, so the shell has to let go of it first.
    rig.shell.unloadGame();

    TableRig broken;
    auto lacking = std::make_unique<Four>(broken.services);
    lacking->needed = game.needed + QStringList{"files/none.gif"};
    broken.load(std::move(lacking), {});
    EXPECT_FALSE(broken.shell.loaded);
    EXPECT_TRUE(broken.shell.loadFailure.contains("files/none.gif"));
}

TEST(MainGames, OfflineNamesFollowTheProfileAndShowNoRating) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    EXPECT_EQ(game.decorations().tag(kOwnSeat).text(), "Player1");
    EXPECT_EQ(game.decorations().tag(kOwnSeat).rating(), std::nullopt);
    rig.profile.WriteProfileString("Name[3]", "Mia");
    game.playersNamesChanged();
    EXPECT_EQ(game.decorations().tag(Seat(3)).text(), "Mia");

    TableRig online;
    auto& hosted = online.host<Four>({});
    hosted.playersNamesChanged();
    EXPECT_EQ(hosted.seats().Name[kOwnSeat], "ann");
}

TEST(MainGames, AnIdleFrameDrawsNothingAndNeitherDoesATableOffStage) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    const int draws = game.draws;
    rig.advance(900ms);
    EXPECT_EQ(game.draws, draws);

    TableRig soak({.onStage = false});
    auto& unseen = soak.offline<Four>();
    soak.advance(10s);
    EXPECT_EQ(unseen.draws, 0);
}

TEST(MainGames, AFastTickThatChangesNothingLetsTheFramesRestUntilTheGameIsEntered) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    bool due = false;
    // The exchange makes one tick report a change and the following ones none, which lets the
    // frames rest again.
    game.fastTick = [&] { return std::exchange(due, false); };
    rig.advance(kFrame);
    EXPECT_TRUE(rig.shell.framesResting());
    due = true;
    // A change that no entry announced is an error the rig reports; the macro expects that failure
    // and fails without it.
    EXPECT_NONFATAL_FAILURE(rig.advance(kFrame), "while its frames rested");

    // The order matters: the last entry answers the window that the one before it opened.
    const std::initializer_list<std::pair<const char*, std::function<void()>>> entries{
        {"a press",
         [&] {
             rig.press({1, 1});
         }},
        {"a menu command", [&] { game.showRating(true); }},
        {"a window", [&] { rig.ui.windows.MessageBox("?"); }},
        {"its closing", [&] { rig.answer(); }},
    };
    for (const auto& [entry, enter] : entries) {
        rig.advance(kFrame);
        ASSERT_TRUE(rig.shell.framesResting()) << entry;
        enter();
        due = true;
        rig.advance(kFrame);
        EXPECT_FALSE(due) << entry;
    }
}

TEST(MainGames, MatchesAreAppendedToTheHistory) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    game.recordMatch("a;b 151 - 3", true);
    game.recordMatch("again", false);
    // A semicolon ends a record, so the one inside the text is stored as a comma. The flag becomes
    // w for true and l for false.
    EXPECT_EQ(rig.profile.GetProfileString("Belot4"), "<5.3.2024 9:5> a,b 151 - 3w;<5.3.2024 9:5> againl;");
}

TEST(MainGames, DecliningAnotherMatchLeaves) {
    int matches = 0;
    TableRig offline;
    auto& game = offline.offline<Four>();
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        game.askNewGame([&] { ++matches; });
        offline.answer(answer);
    }
    EXPECT_EQ(offline.shell.ended, "OnNewGame");

    TableRig online;
    online.join<Four>().askNewGame([&] { ++matches; });
    // Twenty seconds without an answer count as no, so matches keeps the 1 from the offline yes.
    online.advance(20s);
    EXPECT_EQ(online.shell.ended, "GoToLobby");
    EXPECT_EQ(matches, 1);
}

}  // namespace
}  // namespace velmora::test
