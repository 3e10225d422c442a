/*
 * Starts the client with different launch parameters, platforms, stored choices and missing files,
 * and checks which windows open, which game loads and which language is in use. `start()` reads
 * the fixture's settings when it is called and builds a new client on the same `device`, so a
 * setting has to be changed first and then stays in force for later starts in the test. Game and
 * language files load as the manual clock moves, so checks on them come after `awaitGame()` or
 * `clock.advance()`.
 */
#include <QAbstractButton>

#include "shell_fixture.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

// Needs an open window, as it reads the top one without checking.
qsizetype gameMenuButtons(TestClient& client) {
    return client.top()->content()->findChildren<QAbstractButton*>().size() - 1;  // Less the close button.
}

QStringList tickedLanguages(Main& app) {
    QStringList ticked = menuLanguages();
    // Asks the menu items themselves, not the language in use, so a tick left on an old language
    // shows up as a second name.
    ticked.removeIf([&](const QString& name) { return !app.menus.bar().getItemById("Language", name)->getIsTicket(); });
    return ticked;
}

TEST_F(Shell, APhoneOpensOnTheGameMenuAndAPageOnlyWhenAsked) {
    EXPECT_EQ(gameMenuButtons(start(Platform::Android)), 8);
    client->click("Exit");
    EXPECT_TRUE(device.hostingPage.exited);

    // On the web no window opens unasked, and the menu bar is ready at once.
    EXPECT_FALSE(start().top());
    EXPECT_TRUE(app().menus.bar().activeMenu());
    launch.window = "games";
    EXPECT_EQ(gameMenuButtons(start()), 14);
    // The affiliate stays set for the single game below, so those three buttons are counted with
    // both settings in force.
    launch.affiliate = "238";
    EXPECT_EQ(gameMenuButtons(start()), 9);
    singleGame = "Ludo";
    EXPECT_EQ(gameMenuButtons(start()), 3);
    EXPECT_FALSE(app().menus.bar().getItemById("Options", "Cards")->getActive());
    EXPECT_THAT(log.errors, ElementsAre());
}

// The web page's app window is drawn whole in the program's own window as in a browser's, and a phone's stage on its
// screen; a box stands in the middle of the stage, not of the window.
TEST_F(Shell, TheWindowShowsTheStageWholeAndCentredWithItsBoxesInTheStagesMiddle) {
    struct Case {
        Platform platform;
        QSize window;
        QSize stage;
        QRectF shown;
    };
    // A web stage keeps its 1024 by 768 units and is scaled to fit: in 1280 by 800 the factor is
    // 800 / 768, which gives a width of 1066.67 and a margin of 106.67 on each side. A phone's
    // stage is not scaled but takes the screen's height, so 1202 of 1280 pixels leave 39 on each
    // side.
    for (const auto& [platform, window, stage, shown] : {
             Case{Platform::Web, {1280, 800}, {1024, 768}, {106.67, 0, 1066.67, 800}},
             Case{Platform::Web, {1920, 1080}, {1024, 768}, {240, 0, 1440, 1080}},
             Case{Platform::Web, {800, 600}, {1024, 768}, {0, 0, 800, 600}},
             Case{Platform::Android, {1280, 800}, {1202, 800}, {39, 0, 1202, 800}},
             Case{Platform::Android, {1920, 1080}, {1634, 1080}, {143, 0, 1634, 1080}},
         }) {
        SCOPED_TRACE(testing::PrintToString(window));
        screen = window;
        start(platform).user();
        const StageView& view = app().view;
        EXPECT_EQ(view.size(), window);
        EXPECT_EQ(app().kit.stage.size(), stage);
        // The view puts the stage on a whole pixel.
        const QRectF onScreen = view.viewportTransform().mapRect(app().kit.stage.rect());
        // A margin of 106.67 lands on a whole pixel, so the position may be off by up to one; the
        // size is held more tightly.
        EXPECT_NEAR(onScreen.x(), shown.x(), 1);
        EXPECT_NEAR(onScreen.y(), shown.y(), 1);
        EXPECT_NEAR(onScreen.width(), shown.width(), 0.5);
        EXPECT_NEAR(onScreen.height(), shown.height(), 0.5);

        app().kit.windows.MessageBox("Text");
        // Measured in stage units: on the web the middle is at 512, 384 whatever the size of the
        // window.
        const QPointF box = client->top()->geometry().center();
        EXPECT_NEAR(box.x(), stage.width() / 2.0, 0.5);
        EXPECT_NEAR(box.y(), stage.height() / 2.0, 0.5);
    }
}

TEST_F(Shell, AGameAskedForAtLaunchStartsOrEndsInTheGameMenu) {
    // The text is a game code and, after the comma, a variant.
    launch.pcgame = "Bridge,2";
    EXPECT_FALSE(start(Platform::Android).top());
    EXPECT_EQ(client->awaitGame().table().type, 2);
    EXPECT_TRUE(app().menus.bar().activeMenu());

    // A variant that the game does not take is left out, rather than looked for as a module of its own.
    launch.pcgame = "Schnapsen (66),1";
    start();
    EXPECT_EQ(client->awaitGame().table().type, std::nullopt);
    EXPECT_THAT(client->openWindows(), ElementsAre());

    // A variant that is not a number counts as 0, and the Bridge module is loaded whatever the variant: it is for
    // the module to refuse one that it does not play.
    launch.pcgame = "Bridge,x";
    start();
    EXPECT_EQ(client->awaitGame().table().type, 0);

    // Each start fails for a reason of its own, told by the log: a code that needs a variant, a
    // module that is not installed, a title used as a code, and a known game whose module is not
    // installed.
    for (const auto& [hopeless, why] : {std::pair{"Bridge", "no game has the code Bridge without a variant"},
                                        {"Belote", "Belot/Belote"},
                                        {"Bridge Rubber", "no game has the code Bridge Rubber"},
                                        {"Backgammon,0", "Tabla/Tabla"}}) {
        launch.pcgame = hopeless;
        // The log belongs to the fixture, so without this an error from the row before could
        // satisfy the check.
        log.errors.clear();
        start();
        clock.advance(2s);
        EXPECT_THAT(client->openWindows(), ElementsAre("newGameWin", "ErrorWindow")) << hopeless;
        EXPECT_THAT(log.errors.join('\n').toStdString(), testing::HasSubstr(why)) << hopeless;
    }

    // A first window wins, and a phone then opens no game menu over it.
    launch.window = "login";
    launch.pcgame = "Bridge,2";
    start(Platform::Android);
    // Gives a game that was wrongly asked for the time to load and be noticed.
    clock.advance(2s);
    EXPECT_FALSE(app().game.module());
    EXPECT_THAT(client->openWindows(), ElementsAre("onlineGameWin"));
}

TEST_F(Shell, AGameOrLanguageThatIsNotHereIsSaidInTheLanguageThatLoadedOverTheGameMenu) {
    struct Case {
        const char* pcgame;
        const char* lang;
        QStringList said;
    };
    // The message names the game without its variant, "Chess" for "Chess,2", but repeats the whole
    // text when no name stands before the comma. With two faults the game is reported first. A
    // path to a real language file is not accepted as a language name.
    const Case cases[]{
        {"Chess", "", {"The game Chess is not available."}},
        {"Poker", "German", {"Das Spiel Poker ist nicht verfügbar."}},
        {",4", "", {"The game ,4 is not available."}},
        {"", "Klingon", {"The language Klingon is not available."}},
        {"Chess,2",
         "../lngs/German",
         {"The game Chess is not available.", "The language ../lngs/German is not available."}},
    };
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        for (const Case& row : cases) {
            SCOPED_TRACE(testing::Message() << row.pcgame << " " << row.lang);
            // Each start stores the language it loaded, and a stored one goes before the launch's,
            // so the row before would decide this one.
            device.profile.WriteProfileString("language", "");
            launch.pcgame = row.pcgame;
            launch.lang = row.lang;
            start(platform);
            QStringList windows{"newGameWin"};
            QStringList said;
            for (WindowBasic* window : app().kit.windows.stack().elements()) {
                if (window->name() == "ErrorWindow") said << labelsOf(*window).join(' ');
            }
            // One error box is expected for each text found; the right number of texts is checked
            // just below.
            for (qsizetype box = 0; box < said.size(); ++box) windows << "ErrorWindow";
            EXPECT_EQ(said, row.said);
            EXPECT_THAT(client->openWindows(), testing::ElementsAreArray(windows));
            EXPECT_FALSE(app().game.module());
        }
    }

    // Once a language is stored, the launch's is not used, but one that does not exist is still pointed out.
    launch.pcgame = "";
    launch.lang = "Klingon";
    device.profile.WriteProfileString("language", "Greek");
    start();
    EXPECT_THAT(client->openWindows(), ElementsAre("newGameWin", "ErrorWindow"));
    // Polish exists, so passing it over in favour of the stored Greek raises no message.
    launch.lang = "Polish";
    EXPECT_FALSE(start().top());
}

TEST_F(Shell, WithoutASiteThePagesOfTheMenusAndKeysSayThatTheyAreNotThere) {
    site = "";
    start();
    QStringList shown;
    const auto box = [&] {
        // "nothing" stands for a press that opened no window, so a silent failure fails the
        // comparison at the end.
        shown << (client->top() ? labelsOf(*client->top()).value(0) : "nothing");
        // The next press must not be judged by the box of the one before.
        app().kit.windows.removeAllWindows();
    };
    for (const auto& [menu, item] : {std::pair{"Help", "Help"}, {"Help", "Rules"}, {"Information", "Author"}}) {
        client->chooseMenuItem(menu, item);
        box();
    }
    client->user().key(Qt::Key_F1);
    box();
    EXPECT_THAT(shown, testing::Each(QString("This page is not available.")));
    EXPECT_THAT(device.web.opened, testing::IsEmpty());
}

TEST_F(Shell, EachKeyActsOnlyWhereItMay) {
    StageUser& user = start().user();
    // No table is open and this is not a test build, so these keys must open neither a window nor
    // the chat.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_QuoteLeft}) user.key(key);
    EXPECT_FALSE(client->top());
    EXPECT_FALSE(app().chat.enable());
    user.key(Qt::Key_F1);
    user.key(Qt::Key_F6);
    // F1 and F6 lead to the same page, so it is listed once for each key.
    EXPECT_THAT(device.web.opened, ElementsAre("https://velmora.test/indexen.php", "https://velmora.test/indexen.php"));

    testBuild = true;
    start();
    EXPECT_EQ(app().marquee.bar().title(), "Velmora 5.24.7 (Test)");
    ASSERT_TRUE(app().console);
    // The console begins shut, the first press of the key opens it and the second shuts it again.
    EXPECT_TRUE(app().console->close());
    client->user().key(Qt::Key_QuoteLeft);
    EXPECT_FALSE(app().console->close());
    client->user().key(Qt::Key_QuoteLeft);
    EXPECT_TRUE(app().console->close());
}

TEST_F(Shell, TheStartWindowsRememberTheChoiceAndLeadBackToTheGameMenu) {
    start(Platform::Android).click("Bridge");
    client->click("Duplicate Bridge");
    client->click("Local Game");
    EXPECT_EQ(client->awaitGame().table().type, 2);
    EXPECT_FALSE(client->top());

    // F2 leaves the running game, unloads its module and brings the game menu back, so the next
    // click finds a button there.
    client->user().key(Qt::Key_F2);
    EXPECT_FALSE(app().game.module());
    client->click("Ludo");
    client->user().key(Qt::Key_Escape);
    client->click("Bridge");
    // No variant is picked this time, so the stored title has to come from the earlier choice of
    // Duplicate Bridge.
    client->click("Online Game");
    EXPECT_EQ(device.profile.GetProfileString("lastPlayedGameData"), "Duplicate Bridge");
    EXPECT_THAT(client->openWindows(), ElementsAre("onlineGameWin"));
}

TEST_F(Shell, BeloteStartsForTheNumberOfPlayersChosenLast) {
    const auto choices = [this] {
        QStringList shown;
        for (const auto* button : client->top()->content()->findChildren<QAbstractButton*>()) {
            if (!button->isCheckable()) continue;
            // A star marks the chosen number and a minus one that cannot be chosen, so "3*-" is
            // chosen and disabled at once.
            shown << button->text() + (button->isChecked() ? "*" : "") + (button->isEnabled() ? "" : "-");
        }
        return shown;
    };

    start(Platform::Android).click("Belote");
    EXPECT_THAT(choices(), ElementsAre("2-", "3-", "4*"));
    client->click("Online Game");
    EXPECT_EQ(device.profile.GetProfileInt("belot_players", 0), 4);
    EXPECT_EQ(device.profile.GetProfileString("lastPlayedGameData"), "Belote 4 Players");
    EXPECT_THAT(client->openWindows(), ElementsAre("onlineGameWin"));
    EXPECT_FALSE(app().game.module());

    // A number stored by a test build is kept, and asks for a table that this one does not have.
    device.profile.WriteProfileInt("belot_players", 3);
    start(Platform::Android).click("Belote");
    EXPECT_THAT(choices(), ElementsAre("2-", "3*-", "4"));
    client->click("Local Game");
    clock.advance(2s);
    EXPECT_FALSE(app().game.running());
    EXPECT_THAT(client->openWindows(), ElementsAre("newGameWin", "ErrorWindow"));
    EXPECT_EQ(device.profile.GetProfileInt("belot_players", 0), 3);
}

TEST_F(Shell, AGameThatIsNotOursOffersTheDownload) {
    launch.window = "games";
    start().click("Poker");
    EXPECT_THAT(labelsOf(*client->top()).join(' ').toStdString(), testing::HasSubstr("To play Poker you need"));
    // The page opens after the question is answered with Yes, not on the click on the game.
    client->click("Yes");
    EXPECT_THAT(device.web.opened, ElementsAre("https://velmora.test/htmlen/downloads.php"));
}

TEST_F(Shell, TheLanguageThatReallyLoadedIsStoredAndTicked) {
    struct Case {
        QString stored, asked, device, loaded;
    };
    // A stored language goes before the one asked for, and that before the device's. With neither,
    // a device language without a table, such as "ja", gives English. So does a name asked for
    // that does not exist, even though the device says "de".
    const Case cases[]{{"", "", "de", "German"},
                       {"", "", "ja", "English"},
                       {"", "Hungarian", "de", "Hungarian"},
                       {"", "../lngs/German", "de", "English"},
                       {"Greek", "Polish", "de", "Greek"}};
    for (const Case& row : cases) {
        device.profile.WriteProfileString("language", row.stored);
        launch.lang = row.asked;
        deviceLanguage = row.device;
        EXPECT_EQ(start().app.languages.current()->name(), row.loaded);
        EXPECT_EQ(device.profile.GetProfileString("language"), row.loaded);
        // `filter` gives an empty list for a language that the menu does not offer, and then no
        // tick is expected.
        EXPECT_EQ(tickedLanguages(app()), menuLanguages().filter(row.loaded));
    }
}

TEST_F(Shell, EveryLanguageOfTheMenuReachesTheBarAndTheRunningGame) {
    start();
    Probe& game = playOffline();
    for (const QString& name : menuLanguages()) {
        client->chooseMenuItem("Language", name);
        // Stored as it is chosen, before its table is in.
        EXPECT_EQ(device.profile.GetProfileString("language"), name);
        // The language file arrives as the clock moves; before that the bar and the game still
        // have the old one.
        clock.advance(1s);
        EXPECT_EQ(app().kit.windows.language()->name(), name);
        EXPECT_THAT(tickedLanguages(app()), ElementsAre(name));
        EXPECT_TRUE(game.calls.contains(name));
    }
    // Items are found by their English names in each language; the label alone is translated.
    EXPECT_NE(app().menus.bar().getItemById("New Game", "Exit")->label(), "Exit");
}

TEST_F(Shell, AChangeOfLanguageThatFailsPutsEverythingBack) {
    start();
    // Removes the link after English has loaded, so it is the change to French that fails. The
    // choice was stored when it was made, so the failure has to undo that as well as the tick and
    // the loading picture.
    QFile::remove(home.filePath("lngs"));
    client->chooseMenuItem("Language", "French");
    clock.advance(2s);
    EXPECT_EQ(device.profile.GetProfileString("language"), "English");
    EXPECT_THAT(tickedLanguages(app()), ElementsAre("English"));
    EXPECT_EQ(app().backdrop.preloader().opacity(), 0);
}

TEST_F(Shell, WithoutItsPicturesItStillOpensTheGameMenu) {
    QFile::remove(home.filePath("files"));
    // Taking a screenshot makes the window paint itself, so painting without pictures is tried
    // too.
    start(Platform::Android).user().screenshot();
    client->click("OKEY");
    EXPECT_THAT(client->openWindows(), ElementsAre("OKEY"));
    EXPECT_FALSE(log.errors.isEmpty());
}

TEST_F(Shell, TheServersMessageScrollsAndIsKeptUnlessThePageForbidsIt) {
    start().app.marquee.setMessage("abc");
    clock.advance(330ms);
    // The letters rotate between the marks, which stand still: "abc" has become "cab" after 330
    // ms.
    EXPECT_EQ(app().marquee.bar().message(), "     <<   cab   >>");
    // A new client shows the message from its beginning, so the text was kept but not how far it
    // had moved.
    EXPECT_EQ(start().app.marquee.bar().message(), "     <<   abc   >>");
    launch.ShowTitle = false;
    EXPECT_EQ(start().app.marquee.bar().message(), "     <<      >>");
}

}  // namespace
}  // namespace velmora::test
