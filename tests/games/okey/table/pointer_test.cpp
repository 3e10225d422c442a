/*
 * Plays local games through the pointer and checks the rules, the picture and the windows that
 * result. Most tests use arrange to put a known position on the table, make gestures with carry,
 * drag or doublePress, and then compare the state of the game with what is drawn. Time passes only
 * when a test, or the player that acts for it, moves the manual clock. Points are not reset by
 * arrange, so several hands in one test add up to one match. The whole suite runs once for the web
 * and once for Android.
 */
#include <gmock/gmock.h>

#include "games/okey/fixtures/positions.h"
#include "games/okey/player/okey_player.h"
#include "games/okey/view/layout.h"
#include "games/okey/view/pictures.h"
#include "games/okey/view/score_okey_window.h"
#include "support/printers.h"
#include "support/trace_log.h"
#include "ui/message_box.h"

namespace velmora::okey {
namespace {

using namespace testing;
using namespace velmora::test;
using test::tile;

// With the indicator 413, the okey is 401.
constexpr std::string_view kLoose = "101 103 105 107 109 111 202 204 206 208 210 303 305 1401";

QPointF at(Slot slot) {
    return centreOfTile(BoardRect(slot));
}

// The whole client with the real plugin; the user has nothing but moves, presses and releases on its view.
class OkeyByPointer : public TestWithParam<Platform> {
protected:
    // Removes the windows that the client opened with and starts a local game from the OKEY
    // window, so the body of each test begins with a game on the table.
    OkeyByPointer() {
        client.app.view.setUpdatesEnabled(false);
        client.app.kit.windows.removeAllWindows();
        client.app.kit.windows.CreateWindow("OKEY");
        client.click("Local Game");
        client.awaitGame();
    }
    ~OkeyByPointer() override { EXPECT_THAT(log.errors, IsEmpty()); }

    const DealState& now() { return player.game().state(); }
    const Deal& deal() { return now().deal.value(); }
    const Rack& rack() { return deal().rackOf(kOwnSeat); }
    const TablePicture& picture() { return player.game().picture(); }
    auto points() { return player.game().match().Points().values; }
    // The cast is to a reference, so it throws when the top window is no message box, and a test
    // cannot read the wrong window by mistake.
    QString boxText() { return dynamic_cast<MessageBoxWindow&>(*client.top()).message(); }

    void arrange(const test::Setting& setting) { arrangeTiles(player.game(), test::dealOf(setting)); }

    // Leaves the button pressed at the target, so that a test can look at the table in the middle
    // of a drag. drag adds the release.
    void carry(QPointF from, QPointF to) {
        clock.advance(TablePlayer::kTurn);
        client.user().press(client.onTable(from));
        client.user().moveTo(client.onTable(to));
    }
    void drag(QPointF from, QPointF to) {
        carry(from, to);
        client.user().release(client.onTable(to));
    }
    void doublePress(QPointF point) {
        clock.advance(TablePlayer::kTurn);
        client.user().doubleClick(client.onTable(point));
    }

    TraceLog log;
    // The order of these members matters: the device takes the clock, the client takes the device,
    // and the player takes the client and the referee.
    ManualClock clock;
    Device device{clock, 7};
    TestClient client{device, testConfiguration(GetParam())};
    Referee referee;
    OkeyPlayer player{{client, referee}};
};

TEST_P(OkeyByPointer, AMatchIsPlayedToItsEndAndAnotherBegins) {
    // The three hours are a limit on the manual clock, not on real time.
    player.playUntil([&] { return player.matchesRecorded() == 1; }, 3h);
    const Match result = player.game().match();
    EXPECT_TRUE(result.over());
    EXPECT_TRUE(boxText().startsWith("Game won by "));
    EXPECT_THAT(device.profile.GetProfileString("OKEY").toStdString(),
                EndsWith("> Player1, Computer2, Computer3, Computer4 scoring - " + pointsText(result) +
                         (result.GetPlayerPosition(kOwnSeat) == 1 ? "w;" : "l;")));

    // Read before the answers below, because Yes brings a new deal. The match was copied above for
    // the same reason.
    const Seat next = deal().nextStarter();
    client.click("OK");
    client.click("Yes");
    EXPECT_EQ(player.game().match(), Match());
    EXPECT_TRUE(deal().HaveToTake(next));
    EXPECT_THAT(referee.report.findings, IsEmpty());
    // A local game tells the server nothing, not even the result of the match.
    EXPECT_THAT(device.server.takeSent(), IsEmpty());
}

TEST_P(OkeyByPointer, WhoComesAfterTheMatchStartedOverTellsNoResultOfTheDealStillOnTheTable) {
    player.playUntil([&] { return player.matchesRecorded() == 1; }, 3h);
    // So stands a watcher's table once he has seen the winners: the last deal lies there, and the points are new.
    const_cast<Match&>(player.game().match()) = Match();
    OkeyPlayer newcomer{{client, referee}};
    newcomer.lookOn();
    EXPECT_THAT(referee.report.findings, IsEmpty());
}

TEST_P(OkeyByPointer, AFirstDealThatFindsPointsLostIsNotTakenForTheMatchsFirst) {
    // So stands a user who took over a seat in mid-match, and then the table.
    const_cast<Match&>(player.game().match()) = Match(ScoreRow{{12, 13, 17, 16}});
    arrange({.indicator = 413,
             .rack = "101 102 103 104 _ 207 307 407 _ 312 313 301 / 205 206 207 208 _ 110",
             .discards = 4});
    // 102 belongs to the run 101 to 104, so this attempt to finish fails, and the newcomer looks
    // at a deal still being played.
    drag(at(upper(1)), centreOfTile(OKEYPlace));
    OkeyPlayer newcomer{{client, referee}};
    newcomer.lookOn();
    // 110 in lower(5) is the tile the hand can spare. Dropped 47 to the left of the place, it
    // still counts as laid there.
    drag(at(lower(5)), OKEYPlace + QPointF(-47, 0));
    ASSERT_EQ(now().Faza, Phase::Ended);
    newcomer.lookOn();
    EXPECT_THAT(referee.report.findings, IsEmpty());
}

TEST_P(OkeyByPointer, ATileFollowsThePointerAndDropsOnlyIntoAnEmptySlot) {
    arrange({.indicator = 413, .rack = kLoose, .discards = 4});
    // A little off the centre of the slot, to show that the tile follows the exact pointer during
    // the drag but lies in the slot after it.
    const QPointF overGap = at(lower(5)) + QPointF(4, -3);
    carry(at(upper(0)), overGap);
    EXPECT_EQ(picture().tiles().pictureAt(tileAround(now().drag.value().pointer)), picture::face(tile(101)));
    EXPECT_LT((now().drag->pointer - overGap).manhattanLength(), 2);
    EXPECT_TRUE(picture().userEmptyBlock().isVisible());
    EXPECT_EQ(picture().userEmptyBlock().pos(), BoardRect(lower(5)));
    client.user().release(client.onTable(overGap));
    EXPECT_EQ(rack()[lower(5)], tile(101));
    EXPECT_FALSE(picture().userEmptyBlock().isVisible());

    // Onto a tile, onto the cloth, and onto the pile before the draw.
    const Deal before = deal();
    for (const QPointF target : {at(upper(2)), QPointF(200, 300), centreOfTile(Talon1Re(kOwnSeat))}) {
        drag(at(upper(1)), target);
        EXPECT_EQ(deal(), before);
        // An unchanged deal is not enough: the tile must also be drawn in its old slot again and
        // not where it was dropped.
        EXPECT_EQ(picture().tiles().pictureAt(BoardRect(upper(1))), picture::face(tile(103)));
    }
}

TEST_P(OkeyByPointer, TilesAreDrawnAndDiscardedByDragOrByDoublePress) {
    const test::Setting turn{.indicator = 413, .rack = kLoose, .pile = "112 113", .discards = 4};
    const QPointF offered = centreOfTile(Talon1Re(Seat(4)));
    const QPointF ownPile = centreOfTile(Talon1Re(kOwnSeat));

    arrange(turn);
    drag(centreOfTile(Talon2Re(1, 4)), at(lower(0)));
    EXPECT_EQ(rack().count(), 14) << "only the first stack is open";
    // The first stack fills lower(0) and brings the rack to fifteen tiles, which is why the next
    // drag, from the pile, must fail.
    drag(centreOfTile(Talon2Re(0, 0)), at(lower(0)));
    EXPECT_TRUE(rack().holds(lower(0)));
    drag(offered, at(lower(1)));
    EXPECT_EQ(rack().count(), 15) << "one draw a turn";

    // upper(13) holds 1401, the okey turned face down. Neither the drag nor the double press
    // discards it. Once it is turned over, the same drag does, and it lies on the pile as 401.
    drag(at(upper(13)), ownPile);
    doublePress(at(upper(13)));
    EXPECT_EQ(picture().tiles().pictureAt(BoardRect(upper(13))), picture::kFaceDownOkey);
    player.flip(upper(13));
    drag(at(upper(13)), ownPile);
    EXPECT_THAT(deal().pileOf(kOwnSeat), ElementsAre(tile(401)));

    // Sets up the same turn again, this time for the double presses.
    arrange(turn);
    doublePress(offered);
    // The tile goes to the first free slot behind the fourteen of kLoose. 113 lay on top of the
    // pile, so 112 shows there now.
    EXPECT_EQ(rack()[upper(14)], tile(113));
    EXPECT_EQ(picture().tiles().pictureAt(Talon1Re(Seat(4))), picture::face(tile(112)));
    doublePress(at(upper(0)));
    EXPECT_THAT(deal().pileOf(kOwnSeat), ElementsAre(tile(101)));
    EXPECT_EQ(deal().KoiENaRed(), Seat(2));
}

// On a phone the pointer never changes.
TEST_P(OkeyByPointer, TheHandShowsOnlyWhereTheUserMayDrawOrDiscardNow) {
    const Cursor hand = GetParam() == Platform::Web ? Cursor::Hand : Cursor::Arrow;
    const auto cursorAt = [&](QPointF point) {
        client.user().moveTo(client.onTable(point));
        return client.app.cursors.currentCursor();
    };
    // Finds the last tile of a stack as it stands when called. The cases below store these points
    // before the draw.
    const auto topOf = [&](int stack) {
        return centreOfTile(Talon2Re(stack, static_cast<int>(deal().position().Talon2.at(stack).size()) - 1));
    };
    const QPointF offered = centreOfTile(Talon1Re(Seat(4)));
    arrange({.indicator = 413, .rack = kLoose, .pile = "112 113", .discards = 4});
    ASSERT_TRUE(deal().HaveToGet(kOwnSeat));

    struct Case {
        const char* what;
        QPointF point;
        Cursor toDraw, toDiscard;
    };
    const Case cases[]{
        {"the first stack", topOf(0), hand, Cursor::Arrow},
        {"a stack behind it", topOf(1), Cursor::Arrow, Cursor::Arrow},
        {"the pile before the user", offered, hand, Cursor::Arrow},
        {"the user's own pile", centreOfTile(Talon1Re(kOwnSeat)), Cursor::Arrow, Cursor::Arrow},
        {"a tile of the rack", at(upper(0)), Cursor::Arrow, hand},
        {"a tile turned face down", at(upper(13)), Cursor::Arrow, Cursor::Arrow},
        {"an empty slot", at(lower(5)), Cursor::Arrow, Cursor::Arrow},
    };
    for (const Case& row : cases) EXPECT_EQ(cursorAt(row.point), row.toDraw) << "to draw, over " << row.what;

    // The draw is made from the pile, so the stacks keep their height and the stored points still
    // lie on their top tiles.
    doublePress(offered);
    ASSERT_TRUE(deal().HaveToTake(kOwnSeat));
    for (const Case& row : cases) EXPECT_EQ(cursorAt(row.point), row.toDiscard) << "to discard, over " << row.what;
}

TEST_P(OkeyByPointer, TheOfferToShowEndsADragAndTheShowEntersTheScore) {
    // The rack holds the other 101, the twin of the indicator, and this is what brings up the
    // offer to show.
    arrange({.indicator = 101, .rack = kLoose, .discards = 1});
    carry(centreOfTile(Talon2Re(0, 2)), at(lower(0)));
    clock.advance(1s);
    // The offer takes the tile out of the user's hand. The release that follows must not complete
    // the draw, and the rack still has fourteen tiles at the end.
    EXPECT_FALSE(now().drag);
    client.user().release(client.onTable(at(lower(0))));

    client.click("Yes");
    EXPECT_THAT(points(), ElementsAre(20, 19, 19, 19));
    client.click("OK");
    clock.advance(5s);
    // The offer does not come a second time, although the user still holds the 101.
    EXPECT_THAT(client.openWindows(), IsEmpty());
    EXPECT_EQ(rack().count(), 14);

    // Seat(2) gets the same name as the user. The cells 20 and 19 show that two seats with equal
    // names still have a column each.
    player.game().seats().Name[Seat(2)] = "Player1";
    player.game().infoScoring();
    const DataGrid& grid = dynamic_cast<ScoreOKEYWindow&>(*client.top()).grid();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(2, 0) + ' ' + grid.cell(2, 1), "20 19");

    // A seat without a name leaves no column for its points, and then no score row is shown.
    player.game().seats().Name[Seat(4)] = "";
    player.game().infoScoring();
    const DataGrid& nameless = dynamic_cast<ScoreOKEYWindow&>(*client.top()).grid();
    EXPECT_NE(&nameless, &grid);
    EXPECT_EQ(nameless.rowCount(), 2);
    // Checks the one expected error and removes it, because the destructor accepts none.
    EXPECT_EQ(std::exchange(log.errors, {}).size(), 1);
}

TEST_P(OkeyByPointer, AHandIsFinishedInEachWay) {
    struct Case {
        std::string_view rack;
        const char* told;
        int cost;
    };
    // The closing tile is the last of the lower row.
    for (const auto& [tiles, told, cost] : {
             // The four hands belong to one match, and their costs add up: the others go from 20
             // to 18, 14, 6 and -10. The match must not end before the last case, so the order and
             // the costs depend on each other.
             Case{"101 102 103 104 _ 207 307 407 _ 312 313 301 / 205 206 207 208 _ 110", "normally", 2},
             Case{"101 102 103 104 _ 207 307 407 _ 312 313 301 / 205 206 207 208 _ 1401", "normally", 4},
             Case{"101 101 _ 205 205 _ 309 309 _ 500 500 / 107 107 211 211 _ 110 _ 303 303", "", 8},
             Case{"_ 201 202 203 204 205 206 207 208 209 210 211 212 213 201 / _ _ _ _ _ 110", "", 16},
         }) {
        SCOPED_TRACE(tiles);
        arrange({.indicator = 413, .rack = tiles, .discards = 4});
        const auto before = points();
        drag(at(upper(1)), centreOfTile(OKEYPlace));
        // 110, or the okey in the second case, may close the hand, but 53 to the left is too far
        // from the place. The next drop, at 47, is accepted.
        drag(at(lower(5)), OKEYPlace + QPointF(-53, 0));
        ASSERT_EQ(now().Faza, Phase::Playing) << "a tile that the hand needs, or one dropped too far off";

        drag(at(lower(5)), OKEYPlace + QPointF(-47, 0));
        ASSERT_EQ(now().Faza, Phase::Ended);
        EXPECT_THAT(boxText().toStdString(), AllOf(HasSubstr(told), HasSubstr(std::to_string(cost))));
        EXPECT_THAT(points(), ElementsAre(before[0], before[1] - cost, before[2] - cost, before[3] - cost));
        EXPECT_EQ(picture().tiles().pictureAt(kFinishPlace), picture::face(*rack()[lower(5)]));
        EXPECT_EQ(picture().tiles().pictureAt(BoardRect(upper(1), kFinishTable)), picture::face(*rack()[upper(1)]));
        client.click("OK");
        // While the match goes on, the next deal has to begin before arrange can lay out the next
        // hand. After the fourth hand there is none to wait for.
        if (!player.game().match().over()) clock.advanceUntil([&] { return now().Faza == Phase::Playing; });
    }

    // The box with the winners is still open here, and after it comes the question about another
    // match. No leads back to the window for a new game.
    client.click("OK");
    client.click("No");
    EXPECT_THAT(client.openWindows(), ElementsAre("newGameWin"));
}

TEST_P(OkeyByPointer, WhenTheStacksRunOutEverySeatLosesOnePointOnce) {
    arrange({.indicator = 413, .seat = Seat(2), .rack = kLoose, .pile = "112", .discards = 50, .stacksEmpty = true});
    clock.advance(10s);
    EXPECT_EQ(client.openWindows().size(), 1);
    EXPECT_THAT(points(), Each(19));
    // Seat(2) was to draw, but it keeps its fourteen tiles: the 112 on the pile is not taken once
    // the stacks are empty.
    EXPECT_EQ(deal().rackOf(Seat(2)).count(), 14);
    // Nobody closed the deal, so there is no closing tile to label, while the label of the open
    // tile stays.
    EXPECT_EQ(player.game().view().labels().text("Closing Tile"), "");
    EXPECT_NE(player.game().view().labels().text("Open Tile"), "");
}

INSTANTIATE_TEST_SUITE_P(InBothModes, OkeyByPointer, testing::Values(Platform::Web, Platform::Android));

}  // namespace
}  // namespace velmora::okey
