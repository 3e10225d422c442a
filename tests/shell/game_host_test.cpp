/*
 * Plays a user at a started client and checks what the game host, the frames, the menus and the
 * input do with a loaded module. The module is a probe that records its calls and counts its
 * ticks. A test acts through the clock, the mouse, the keys or the services that the probe was
 * given, and then reads the probe, the open windows and the messages sent. Loading takes clock
 * time too, so a test moves the clock before it expects the module.
 */
#include <QTest>
#include <QUrlQuery>

#include "lobby_fixture.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

bool hasItem(Main& app, const QString& menu, const QString& item) {
    return app.menus.bar().getItemById(menu, item) != nullptr;
}

TEST_F(Shell, AModuleGetsTicksOnlyWhileItRuns) {
    start().app.host.loadGame("Belote", 4);
    clock.advanceUntil([&] { return app().game.module(); });
    // The module exists, but its frames have not begun: no tick comes in the first 99 ms. The 1 ms
    // below completes that wait, so the 3 s after it are all running time.
    clock.advance(99ms);
    EXPECT_EQ(probe().ticks[1], 0);

    clock.advance(1ms + 3s);
    EXPECT_THAT(probe().calls, ElementsAre("InitSP"));
    EXPECT_NEAR(probe().ticks[1], 3s / kFrame, 1);
    // subspan(2) skips index 0 and the frame ticks at index 1, so these are indexes 2 to 7; 5 and
    // 6 stay at zero.
    EXPECT_THAT(std::span(probe().ticks).subspan(2), ElementsAre(3, 3, 2, 0, 0, 3));

    probe().services.host.tableClosed();
    const auto ticks = probe().ticks;
    clock.advance(3s);
    EXPECT_EQ(probe().ticks, ticks);
}

TEST_F(Shell, TheFramesRestWhileTheGameHasNothingForThemUntilItOrAWindowWakesThem) {
    start();
    Probe& game = playOffline();
    const auto ticksIn = [&](Millis time) {
        game.ticks[1] = 0;
        clock.advance(time);
        return game.ticks[1];
    };
    game.idle = true;
    // One frame passes first, in which the game is found idle. After it a second holds four ticks,
    // one every 250 ms.
    clock.advance(kFrame);
    EXPECT_EQ(ticksIn(1s), 4);

    game.idle = false;
    game.services.timers.wakeFrames();
    EXPECT_EQ(ticksIn(1s), 1s / kFrame);

    game.idle = true;
    clock.advance(kFrame);
    game.idle = false;
    app().kit.windows.MessageBox("?");
    EXPECT_EQ(ticksIn(1s), 1s / kFrame);
    EXPECT_THAT(log.errors, testing::IsEmpty());

    // A game that finds work without having woken the frames is told, and has them back.
    game.idle = true;
    clock.advance(kFrame);
    game.idle = false;
    // The work is noticed at the next resting tick, up to 250 ms away, and the frames run at full
    // rate for the rest of the second.
    EXPECT_NEAR(ticksIn(1s), (1s - 250ms) / kFrame, 2);
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_TRUE(log.errors[0].contains("while its frames rested"));
}

TEST_F(Shell, AModuleThatEndsItselfLeavesNothingBehindAndIsNoLongerHeard) {
    start();
    const auto items = app().kit.stage.scene().items().size();
    Probe& game = playOffline();
    EXPECT_TRUE(hasItem(app(), "Options", "Open Cards"));

    bool answered = false;
    // The module ends itself from inside its own timer call, with a window open that it owns, and
    // then calls the host once more. That late OnNewGame must open nothing, which is why no top
    // window is expected below.
    game.onTimer2 = [&] {
        game.services.screen.SetTitle("Spades");
        game.services.timers.KillTimer(GameTimer::Timer3);
        game.services.ui.windows.MessageBox("?", BoxKind::TimerError,
                                            {.yesFunc = [&] { answered = true; }, .owner = game.life.watch()});
        game.services.host.unloadGame();
        game.services.host.OnNewGame();
    };
    clock.advance(20s);

    EXPECT_FALSE(answered);
    EXPECT_FALSE(client->top());
    EXPECT_TRUE(app().menus.bar().activeMenu());
    EXPECT_FALSE(hasItem(app(), "Options", "Open Cards"));
    EXPECT_EQ(app().marquee.bar().title(), "Velmora 5.24.7");
    EXPECT_EQ(app().kit.stage.scene().items().size(), items);

    playOffline();
    clock.advance(1s);
    // The kill ended with the module that asked for it: in the next one this timer ticks again.
    EXPECT_EQ(probe().ticks[3], 1);
}

TEST_F(Shell, EachDealStartOffersTheGamesAdvertisementOnlyOfflineUnlessOnlineIsAllowed) {
    advConfigURL = "https://ads.test/config";
    device.web.site[advConfigURL] =
        "adv.by.url.enable=true\r\nadv.embeded.browser=true\r\nadv.frequency=0\r\n"
        "adv.url=https://ads.test/page";
    start();
    clock.advance(3s);
    QStringList labels;
    for (const auto& [code, variant] :
         {std::pair<QString, std::optional<int>>("Belot4", 4), {"Santase", {}}, {"Bridge", 2}}) {
        client->startGame(code, variant);
        clock.advance(1s);
        probe().services.host.checkAdvSettings();
        // Each round must open exactly one page, so the number of labels so far is the index of
        // the page just opened. If none was opened, value() gives an empty string and the
        // comparison fails without a crash.
        labels << QUrlQuery(QUrl(device.web.opened.value(labels.size()))).queryItemValue("APP_NAME");
    }
    EXPECT_THAT(labels, ElementsAre("Belote4", "Schnapsen", "Bridge"));

    playOnline("Bridge Rubber", TableRole::Watch);
    clock.advance(2s);
    probe().services.host.checkAdvSettings();
    EXPECT_EQ(device.web.opened.size(), 3);
}

TEST_F(Shell, ALoadIsCancelledByTheNextOneAndByUnloading) {
    start().app.host.loadGame("Santase", {});
    clock.advance(550ms);
    // Santase is still loading here, 550 ms in; the module that arrives must be the one asked for
    // last.
    app().host.loadGame("Bridge", 1);
    client->awaitGame();
    EXPECT_EQ(app().game.info()->id, "Bridge");

    app().host.loadGame("Santase", {});
    client->user().key(Qt::Key_F2);
    clock.advance(2s);
    EXPECT_FALSE(app().game.module());
    EXPECT_THAT(client->openWindows(), ElementsAre("newGameWin"));
}

TEST_F(Online, TheLobbyComesBackWhenTheLoadOfItsTableIsCancelled) {
    logIn();
    client->click("Create");
    // The reference is read again after the cancelled load, so the lobby is put away meanwhile and
    // not destroyed. hideState() is true while the lobby is on view.
    const WindowBasic& lobby = *client->top();
    EXPECT_FALSE(lobby.hideState());

    hear("T|No connection with any player|");
    clock.advance(20s);
    ASSERT_THAT(client->openWindows(), ElementsAre("lobby"));
    EXPECT_TRUE(lobby.hideState());
}

TEST_F(Online, AGameThatCannotBeLoadedBringsTheLobbyBackWithTheReason) {
    logIn();
    sent();
    app().host.InitOnlineGame({*findTitle("OKEY"), TableRole::Create, "", "", true, "General Room", "ann", 50});
    clock.advance(3s);
    EXPECT_FALSE(app().game.module());
    EXPECT_FALSE(app().host.isLoading());
    ASSERT_THAT(client->openWindows(), ElementsAre("lobby", "ErrorWindow"));
    EXPECT_TRUE(app().kit.windows.getWindow(window_id::kLobby)->hideState());
    // The failed load is settled on this side alone: the server hears nothing of it.
    EXPECT_EQ(sent(), "");

    client->click("OK");
    EXPECT_THAT(client->openWindows(), ElementsAre("lobby"));
}

TEST_F(Online, SittingOutLeavesTheTableFirstAndKeepsTheMenuBarAtHand) {
    hostTable();
    Probe& game = probe();
    game.services.host.AutoSitOut();
    EXPECT_FALSE(app().game.module());
    EXPECT_EQ(sent(), "*H|");
    EXPECT_FALSE(client->top());
    EXPECT_TRUE(app().menus.bar().activeMenu());

    // The services of the module already unloaded are used again, and must not leave the table
    // twice.
    game.services.host.AutoSitOut();
    EXPECT_EQ(sent(), "");
}

TEST_F(Online, ATableThatClosesDuringTheLoadDoesNotStopIt) {
    logIn();
    client->click("Create");
    // The module has just appeared and has not begun its game. Closing the table now must not keep
    // it from opening the seat window, though it stops the ticks of a running game.
    clock.advanceUntil([&] { return app().game.module(); });
    probe().services.host.tableClosed();
    clock.advance(1s);
    EXPECT_THAT(client->openWindows(), ElementsAre("selectPlayerWin"));
}

TEST_F(Shell, EachPressReachesTheModuleOnceInTableCoordinatesUnlessAWindowIsOpen) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        start(platform);
        Probe& game = playOffline();
        StageUser& user = client->user();
        // The second half of a double click must arrive as an ordinary press, neither lost nor
        // doubled.
        user.doubleClick(client->onTable({300, 200}));
        EXPECT_THAT(game.calls, ElementsAre("press 300,200", "release 300,200", "press 300,200", "release 300,200"));

        game.calls.clear();
        app().kit.windows.MessageBox("Wait");
        user.click(client->onTable({20, 400}));
        EXPECT_THAT(game.calls, ElementsAre());
    }
}

TEST_F(Shell, CtrlMakesASecondaryPressUntilTheFocusIsLost) {
    start();
    Probe& game = playOffline();
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QFocusEvent focusOut(QEvent::FocusOut);

    QCoreApplication::sendEvent(&app().view, &ctrl);
    client->user().press(client->onTable({100, 100}));
    // The button is still down when the focus goes, so the module gets a release before the next
    // press, which then comes without Ctrl.
    QCoreApplication::sendEvent(&app().view, &focusOut);
    client->user().press(client->onTable({100, 100}));
    EXPECT_THAT(game.calls, ElementsAre("ctrl-press 100,100", "release 100,100", "press 100,100"));
}

TEST_F(Shell, TheCursorFollowsTheModuleOnAPageAndNeverChangesOnAPhone) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        start(platform);
        playOffline();
        client->user().moveTo(client->onTable({500, 100}));
        EXPECT_EQ(app().view.viewport()->cursor().shape() == Qt::BitmapCursor, platform == Platform::Web);
        app().kit.windows.MessageBox("Wait");
        EXPECT_EQ(app().view.viewport()->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(Shell, OnAPhoneTheMenuBarMakesWayForTheTable) {
    start(Platform::Android);
    playOffline();
    const DropdownMenu& bar = app().menus.bar();
    EXPECT_LT(bar.y(), 0);
    // The band that brings the bar ends between 10 and 20: a press at 20 leaves it hidden, one at
    // 10 moves it to y 20, and one at 100 sends it away again.
    client->user().click(client->onTable({400, 20}));
    EXPECT_LT(bar.y(), 0);
    client->user().click(client->onTable({400, 10}));
    EXPECT_EQ(bar.y(), 20);
    client->user().click(client->onTable({400, 100}));
    EXPECT_LT(bar.y(), 0);
}

TEST_F(Shell, OnAPhoneAPressOnTheGamesOwnPicturesLeavesTheMenuBarWhereItIs) {
    start(Platform::Android);
    Probe& game = playOffline();
    // A card of the game's, low on the table, and another in the band that would bring the menu bar.
    for (const QRectF card : {QRectF(380, 300, 60, 90), QRectF(380, 2, 60, 10)}) {
        (new QGraphicsRectItem(card, &game.display()))->setBrush(Qt::white);
    }
    const DropdownMenu& bar = app().menus.bar();

    // The second card covers y 2 to 12 from x 380 to 440. This press lands on it and brings no
    // bar, while x 200 at the same height is bare table and does.
    client->user().click(client->onTable({400, 6}));
    EXPECT_LT(bar.y(), 0);
    client->user().click(client->onTable({200, 6}));
    EXPECT_EQ(bar.y(), 20);
    client->user().click(client->onTable({400, 340}));
    EXPECT_EQ(bar.y(), 20);
    client->user().click(client->onTable({200, 340}));
    EXPECT_LT(bar.y(), 0);
    // Presses that move the bar are passed to the game as well, so all four are counted; "release"
    // does not contain "press".
    EXPECT_EQ(game.calls.filter("press").size(), 4);
}

TEST_F(Shell, OnAPhoneAFingersTapsAndDragsReachTheGameAsPressesAndReleases) {
    start(Platform::Android);
    Probe& game = playOffline();
    static QPointingDevice* const screen = QTest::createTouchDevice();
    client->user();  // The view is shown.
    QWidget* viewport = app().view.viewport();
    const auto onScreen = [&](QPointF onTable) {
        return app().view.viewportTransform().map(client->onTable(onTable)).toPoint();
    };

    // The sequence that touchEvent() returns sends its event when it is destroyed, at the end of
    // the statement, so each line is an event of its own.
    QTest::touchEvent(viewport, screen).press(0, onScreen({300, 400}));
    QTest::touchEvent(viewport, screen).release(0, onScreen({300, 400}));
    QTest::touchEvent(viewport, screen).press(0, onScreen({100, 420}));
    for (const qreal x : {200, 300, 400}) QTest::touchEvent(viewport, screen).move(0, onScreen({x, 300}));
    QTest::touchEvent(viewport, screen).release(0, onScreen({400, 300}));
    EXPECT_THAT(game.calls, ElementsAre("press 300,400", "release 300,400", "press 100,420", "release 400,300"));
}

TEST_F(Shell, TheGamesMenuItemsAndTheirKeysReachTheModule) {
    start();
    Probe& game = playOffline();
    client->chooseMenuItem("Options", "Automatic release");
    client->user().key(Qt::Key_F8);
    client->user().key(Qt::Key_F9);
    client->chooseMenuItem("Help", "Rules");
    // The mouse clicks on the menus leave releases among the calls. "automatic release on" stays,
    // as it does not start with that word.
    game.calls.removeIf([](const QString& call) { return call.startsWith("release"); });
    EXPECT_THAT(game.calls, ElementsAre("automatic release on", "open cards on", "scoring"));
    EXPECT_THAT(device.web.opened, ElementsAre("https://velmora.test/htmlen/rules_belot4.php"));

    playOffline("Santase");
    // The automatic release outlives the change of game, while the open cards start switched off
    // again.
    EXPECT_TRUE(app().menus.bar().getItemById("Options", "Automatic release")->getIsTicket());
    EXPECT_FALSE(app().menus.bar().getItemById("Options", "Open Cards")->getIsTicket());
}

TEST_F(Shell, OfTheBackgammonFamilyOnlyTheMatchOffersItsScore) {
    // The module has to be in the home folder before the load. A link to the probe stands in for
    // it, and serves both variants.
    QDir(home.path()).mkpath("games/456/Tabla");
    QFile::link(assetRoot() + "-tests/probe.so", home.filePath("games/456/Tabla/Tabla.so"));
    for (const int variant : {0, 3}) {
        start().app.host.loadGame("Backgammon", variant);
        client->awaitGame();
        EXPECT_EQ(hasItem(app(), "Information", "Scoring"), variant == 3);
    }
}

}  // namespace
}  // namespace velmora::test
