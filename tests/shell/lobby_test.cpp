/*
 * Checks the lobby from both ends: the test presses, types and chooses as the user, and speaks as
 * the server through hear(). What the client answers is taken with sent(), which also empties the
 * queue, so a bare sent() marks the point from which the next check counts. The first tests feed
 * the parsing and the choice of game directly; the later ones follow the user from the lobby to a
 * table and back, through refusals, invitations and lost connections.
 */
#include <QHeaderView>

#include "lobby_fixture.h"
#include "windows/lobby/lobby_games.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The tests count on these three rows in this order. Bob's table has free seats and admits
// watchers, dan's is full but admits watchers, and hal's has free seats, admits no watchers and
// asks for a password.
const QString kTables =
    "C|bob|B|2/4|Wait|52|1|0|-|( cy )|C|dan|B|4/4|Play|71|1|0|-|( eve fay gus )|C|hal|B|1/4|Wait|9|0|1|-|()|";

struct Lobby : Online {
    void enter() {
        logIn();
        hear(kTables);
        sent();
    }

    /// Asks for a seat at the first table, and takes what that sent.
    QString joinFirstTable() {
        // pressRow() lets a second pass first, so that two presses in a row are not taken for a
        // double click.
        pressRow(tables(), 0);
        client->click("Join");
        client->awaitGame();
        return sent();
    }
    /// Leaves the table for the game menu, and takes what that sent.
    QString leaveTable() {
        client->chooseMenuItem("New Game", "Select a Game");
        return sent();
    }

    // These go by the order in which the lobby made its controls, so a control added before one of
    // them shifts the index. They also need the lobby to be the top window.
    DataGrid& rooms() { return control<DataGrid>(0); }
    DataGrid& tables() { return control<DataGrid>(1); }
    QLineEdit& search() { return control<QLineEdit>(0); }
    QLineEdit& password() { return control<QLineEdit>(1); }
    ComboBox& games() { return control<ComboBox>(1); }

    QString listed() {
        QStringList owners;
        for (int row = 0; row < tables().rowCount(); ++row) {
            // Column 1 holds the owner, and a star marks the selected row, as in "hal* dan bob".
            owners << tables().cell(row, 1) + (tables().selectedRow() == row ? "*" : "");
        }
        return owners.join(' ');
    }

    QString enabledButtons() {
        QStringList labels{"Create", "Join", "Watch"};
        labels.removeIf([this](const QString& label) { return !findButton(*client->top(), label)->isEnabled(); });
        return labels.join(' ');
    }
};

TEST(LobbyRecords, TheStatusPictureShowsWatchersAccessAndPlay) {
    const auto icon = [](const char* seats, const char* status, const char* watch, const char* closed) {
        return LobbyTable{.pi_ = seats, .stat_ = status, .watch_ = watch, .close_game_ = closed}.status_icon();
    };
    EXPECT_EQ(icon("10/10", "Play", "1", "1"), "files/RES/t11.png");
    EXPECT_EQ(icon("1/1", "Wait", "0", "0"), "files/RES/t0.png");
    EXPECT_EQ(icon("3/4", "Wait", "0", "1"), "files/RES/t1.png");
    // A flag other than 0 or 1, here a 9 and a -1, gives no picture.
    EXPECT_FALSE(icon("3/4", "Play", "9", "0"));
    EXPECT_FALSE(icon("3/4", "Wait", "0", "-1"));
}

TEST(LobbyRecords, NamesAreReadOutOfTheServersTexts) {
    // The arrow, the count after the slash and Computer are left out here, while Computer stays in
    // the bare list below.
    EXPECT_THAT(playersOfDescription("->ann, bob, Computer /3"), ElementsAre("ann", "bob"));
    EXPECT_THAT(playersOfDescription("Computer, bob"), ElementsAre("Computer", "bob"));
    EXPECT_THAT(GetFiltredUsernames("ann,()"), ElementsAre("ann"));
    EXPECT_THAT(GetFiltredUsernames("ann,( bob cy )"), ElementsAre("ann", "bob", "cy"));
    // The bracket holds ten names, b to k, and the list ends with the ninth of them.
    EXPECT_EQ(GetFiltredUsernames("a,( b c d e f g h i j k )").last(), "j");
}

TEST(LobbyGames, TheStartGameIsAlwaysOneThatIsOffered) {
    struct Case {
        QString single, asked, stored, language, chosen;
    };
    // A game asked for wins over the stored one if it is offered: Ludo beats OKEY, but Monopoly
    // falls back to OKEY. With neither, the language decides, so German gives Bridge Rubber. A
    // single game narrows the offer first: under Bridge, Ludo is passed over and the stored
    // Duplicate Bridge stays.
    const Case cases[]{
        {"", "Ludo", "OKEY", "English", "Ludo"},
        {"", "Belote", "", "English", "Belote 4 Players"},
        {"", "Monopoly", "OKEY", "English", "OKEY"},
        {"", "", "Backgammon", "Turkish", "OKEY"},  // A phone has no Backgammon.
        {"", "", "", "German", "Bridge Rubber"},
        {"Bridge", "Ludo", "Duplicate Bridge", "English", "Duplicate Bridge"},
        {"Belote", "", "OKEY", "English", "Belote 4 Players"},
    };
    for (const Case& row : cases) {
        ProfileStore profile;
        profile.WriteProfileString(kLastPlayedGame, row.stored);
        EXPECT_EQ(chooseStartGame({.single_game = row.single}, Affiliate({}), row.asked, profile, row.language),
                  row.chosen);
        // The choice is written back, also where it differs from what was stored.
        EXPECT_EQ(profile.GetProfileString(kLastPlayedGame), row.chosen);
    }
}

TEST_F(Lobby, ItEntersTheRememberedRoomAndFollowsTheUserToOthers) {
    logIn();
    // logIn() empties the queue before the server's answer, so this is the lobby's own reply to
    // it.
    EXPECT_EQ(sent(), "E|Belote 4 Players|V|Belote 4 Players|General Room|");
    hear(kTables + "N|7|Y|90|*|G|Tournaments|1|4|Cup & co|B|");
    EXPECT_THAT(labelsOf(*client->top()), testing::IsSupersetOf({"Room: General Room", "Rating: 48", "user ann",
                                                                 "Online Players: 7", "Registrations: 90"}));
    EXPECT_EQ(rooms().cell(1, 2), "4");

    pressRow(rooms(), 0);
    EXPECT_EQ(listed(), "bob dan hal");
    EXPECT_EQ(tables().cell(0, 4) + '|' + tables().cell(2, 4), "( cy )|");
    // The old tables go at once, and the buttons stay disabled until the server has answered for
    // the new room.
    pressRow(rooms(), 1);
    EXPECT_EQ(sent(), "V|Belote 4 Players|Tournaments|");
    EXPECT_EQ(listed(), "");
    EXPECT_EQ(enabledButtons(), "");
    hear("*|F|(OKEY) Cup (OKEY)|1|");
    // Only the brackets at the front are taken off; the same word at the end keeps its own.
    EXPECT_EQ(client->top()->title(), "OKEY Cup (OKEY)");
    EXPECT_EQ(enabledButtons(), "Create");

    choose(games(), "Ludo");
    hear("*|E|General Room|0|0|-|L|*|E|Tournaments|0|0|Cup|L|");
    // The user stays in the room of the same name when the game changes, and enters it after the
    // new list of rooms has come.
    EXPECT_EQ(sent(), "E|Ludo|V|Ludo|Tournaments|");
    client->click("Watch");
    EXPECT_EQ(topLabels(), "Please select a game");
}

TEST_F(Lobby, TheSelectionFollowsItsTableThroughUpdatesAndFilters) {
    enter();
    pressRow(tables(), 1);
    EXPECT_EQ(enabledButtons(), "Create Watch");
    // Dan's table is changed twice, and bob's is removed between the two. The selection must stay
    // with dan although his row moves from 1 to 0. The press accounts for "U|dan|", and the
    // updates add "Udan|".
    hear("C|dan|B|1/4|Wait|1|0|0|-|()|E|bob|D|dan|B|3/4|Play|71|0|0|-|( eve fay )|");
    EXPECT_EQ(sent(), "U|dan|Udan|");
    EXPECT_EQ(listed(), "dan* hal");
    EXPECT_EQ(enabledButtons(), "Create Join");
    EXPECT_EQ(tables().cellPicture(0, 0), "files/RES/t6.png");

    // The search ignores case and looks inside the name, so "AL" finds hal.
    type(search(), "AL");
    EXPECT_EQ(listed(), "hal");
    for (int letters = 2; letters > 0; --letters) client->user().key(Qt::Key_Backspace);
    client->click("Friends");
    EXPECT_EQ(listed(), "");
    // The friend sits at dan's table without owning it, and the case differs. Storing the list is
    // enough to filter anew, and the hidden selection comes back with its row.
    app().playerLists.store(PlayerList::Friends, {"FAY"});
    EXPECT_EQ(listed(), "dan*");
    client->click("Friends");

    hear("E|dan|");
    EXPECT_EQ(listed(), "hal");
    EXPECT_EQ(enabledButtons(), "Create");

    pressRow(tables(), 0);
    EXPECT_EQ(enabledButtons(), "Create");
    // Hal's table is closed, so Join waits for some password to be typed.
    type(password(), "x");
    EXPECT_EQ(enabledButtons(), "Create Join");
    // This press hits the grid but not its one row, which takes the selection away although the
    // password is still there.
    client->user().click(tables());
    EXPECT_EQ(listed(), "hal");
    EXPECT_EQ(enabledButtons(), "Create");
}

TEST_F(Lobby, ThePanelPagesThroughTheTablesPlayers) {
    enter();
    pressRow(tables(), 0);
    // Each press on the arrows moves to the next player and asks for that one's profile: first
    // bob, then cy.
    hear("W|->bob, cy, Computer, Computer /4|");
    client->click(">>");
    client->click(">>");
    EXPECT_EQ(sent(), "U|bob|W|bob|W|cy|");

    hear("*|B|Zoë|Kraków|61|../RES/kick|Greek|0|1|Hi|https://pictures.test/cy.png|cy|");
    EXPECT_THAT(labelsOf(*client->top()), testing::IsSupersetOf({"Username: cy", "Rating: 61", "Language: Greek"}));
    EXPECT_EQ(device.web.fetched.last(), "https://pictures.test/cy.png");
    const auto pictures = findControls<PictureWidget>(*client->top()->content());
    for (const PictureWidget* picture : pictures) EXPECT_FALSE(picture->path().contains("kick"));

    // The avatar is found by its distance from the arrow button, 44 to the left, so a change of
    // the panel's layout moves this point.
    const QPointF avatar = stagePoint(*findButton(*client->top(), ">>")) - QPointF(44, 0);
    client->user().moveTo(avatar);
    EXPECT_EQ(app().kit.tooltip.text(), "Zoë, City-Kraków, Sex-Male. Hi");
    client->user().click(avatar);
    EXPECT_THAT(device.web.opened,
                ElementsAre("https://velmora.test/server/public/show_user.php?username=cy&lang=English"));

    hear("E|bob|");
    EXPECT_FALSE(topLabels().contains("Username"));
    EXPECT_FALSE(app().kit.tooltip.isVisible());
}

TEST_F(Lobby, TheCupOpensTheTournamentsPageOrThatOfTheRoomsTournament) {
    logIn();
    const auto pressCup = [this] {
        const auto pictures = findControls<PictureWidget>(*client->top()->content());
        client->user().click(**std::ranges::find_if(
            pictures, [](const PictureWidget* picture) { return picture->path().endsWith("tour.svg"); }));
    };
    pressCup();
    // The second room carries "Cup & co" from the login message; in the address its spaces become
    // %20 and its ampersand %26.
    pressRow(rooms(), 1);
    pressCup();
    EXPECT_THAT(device.web.opened, ElementsAre("https://velmora.test/htmlen/tournaments.php",
                                               "https://velmora.test/server/public/tournament.php?tournament_name="
                                               "Cup%20%26%20co&game=Belote%204%20Players&lang=English"));
}

// Sorting weighs the selection against the one before the last press on a row.
TEST_F(Lobby, ASortRightAfterPickingATableAsksForItsDescriptionAgain) {
    enter();
    const auto sortByOwner = [this] {
        client->user().click(
            stagePoint(*tables().horizontalHeader(), QPoint(tables().columnViewportPosition(1) + 5, 5)));
    };
    pressRow(tables(), 2);
    hear("W|->hal /4|");
    EXPECT_EQ(sent(), "U|hal|W|hal|");
    sortByOwner();
    EXPECT_EQ(sent(), "U|hal|");
    EXPECT_FALSE(topLabels().contains("Username"));
    sortByOwner();
    EXPECT_EQ(listed(), "hal* dan bob");
    EXPECT_EQ(sent(), "U|hal|");

    // Row 0 is hal's after the descending sort, so this presses the table already selected. The
    // last two presses now agree, and neither this press nor the sort sends anything.
    pressRow(tables(), 0);
    sortByOwner();
    EXPECT_EQ(listed(), "bob dan hal*");
    EXPECT_EQ(sent(), "");
}

TEST_F(Lobby, EachWayToATableCarriesThePasswordThatItNeeds) {
    // Logs in afresh for each way, with a password typed every time. The first sent() drops what
    // the presses caused; the request for the seat goes out during the load, so it is the first
    // message left afterwards. An open table gets "-" in place of the password, while a closed or
    // new one gets "p w".
    const auto request = [this](const std::function<void()>& act) {
        enter();
        type(password(), "p w");
        act();
        sent();
        client->awaitGame();
        EXPECT_FALSE(client->openWindows().contains(window_id::kLobby));
        // The 48 is the rating that the login message gave.
        EXPECT_EQ(probe().table().rating[kOwnSeat], 48);
        return device.server.takeSent().value(0);
    };
    EXPECT_EQ(request([this] { client->user().doubleClick(rowPoint(tables(), 0)); }), "Obob|-|");
    EXPECT_EQ(request([this] { pressRow(tables(), 1), client->click("Watch"); }), "Pdan|-|");
    EXPECT_EQ(request([this] { pressRow(tables(), 2), client->click("Join"); }), "Ohal|p w|");
    EXPECT_EQ(request([this] { client->user().doubleClick(rowPoint(rooms(), 0)); }), "B|Belote 4 Players|p w|0|");

    EXPECT_FALSE(device.profile.contains("gamePassword"));
    // The password is kept in the key store and not in the profile, and the next lobby fills its
    // field from there.
    EXPECT_TRUE(device.keyStore.secrets.values().contains("p w"));
    client->click("Exit");
    hear("A|");
    EXPECT_EQ(password().text(), "p w");
}

TEST_F(Lobby, ItStaysWhenThereIsNoGoingToATableAndExitLogsOut) {
    enter();
    type(password(), "a#");
    client->click("Create");
    EXPECT_EQ(topLabels(), "Unacceptable characters in the password");
    client->click("OK");

    choose(games(), "Monopoly");
    client->click("Create");
    EXPECT_THAT(topLabels().toStdString(), HasSubstr("To play Monopoly"));
    client->click("No");

    choose(games(), "Backgammon");
    client->click("Create");
    clock.advance(1s);
    client->click("OK");
    // What the failed load logged and sent is dropped, so that the next check sees Exit alone.
    log.errors.clear();
    sent();

    client->click("Exit");
    EXPECT_EQ(sent(), "D|");
    EXPECT_THAT(client->openWindows(), ElementsAre(window_id::kGameMenu));
}

TEST_F(Lobby, AnotherServerIsLoggedInToWithoutAWindow) {
    logIn();
    // Puts the second server on the list. Choosing it says goodbye to the first and connects to
    // port 99.
    hear("G|two.test|server2|Second|99|A|");
    sent();
    choose(control<ComboBox>(2), "Second");
    EXPECT_EQ(sent(), "D|");
    EXPECT_EQ(device.server.address, "two.test:99");
    EXPECT_THAT(client->openWindows(), ElementsAre());
}

// The launch names the game of the first lobby. A later one opens on the game of the table just left, where a
// watcher who asked for a seat finds it.
TEST_F(Lobby, OnlyTheFirstLobbyOpensOnTheGameThatTheLaunchNames) {
    // Has to be set before logIn(), which starts the client.
    launch.onlinegame = "Sergeant Major (3-5-8)";
    logIn();
    EXPECT_EQ(sent(), "E|Sergeant Major (3-5-8)|V|Sergeant Major (3-5-8)|General Room|");
    choose(games(), "Belote 4 Players");
    hear("*|E|General Room|3|7|-|B|" + kTables);
    pressRow(tables(), 0);
    client->click("Watch");
    client->awaitGame();
    sent();

    // Leaves the table and remembers bob. Once the lobby has its rooms again, the seat at his
    // table is asked for without a press.
    probe().services.host.rejoinAsPlayer("bob");
    EXPECT_EQ(sent(), "*F|");
    hear("A|");
    EXPECT_EQ(sent(), "E|Belote 4 Players|");
    hear("*|E|General Room|3|7|-|B|" + kTables);
    client->awaitGame();
    EXPECT_TRUE(sent().startsWith("V|Belote 4 Players|General Room|Obob|-|"));
}

TEST_F(Lobby, ARefusalIsReadBeforeTheLobbyReturns) {
    for (const QString letter : {"O|", "K|"}) {
        enter();
        joinFirstTable();
        hear(letter);
        EXPECT_FALSE(app().game.module());
        // The game is gone at once, but the lobby is not asked for until the user has closed the
        // notice, and then a moment later.
        EXPECT_EQ(sent(), "");
        client->click("OK");
        clock.advance(100ms);
        EXPECT_EQ(sent(), "*F|");
    }
}

// The user who has left a table before its refusal came reads it, and gets the one lobby that his leave asked for. A
// second one would come over the next table that he went to from the first.
TEST_F(Lobby, ARefusalOfATableAlreadyLeftAsksForNoSecondLobby) {
    enter();
    joinFirstTable();
    EXPECT_EQ(leaveTable(), "*F|");
    // The leave has already asked for the lobby, so closing this notice must add no second "*F|".
    hear("O|");
    client->click("OK");
    clock.advance(100ms);
    EXPECT_EQ(sent(), "");

    hear("A|" + kTables);
    sent();
    EXPECT_THAT(joinFirstTable().toStdString(), HasSubstr("Obob|"));
    EXPECT_EQ(leaveTable(), "*F|");
}

// The lobby that a lost connection owed never comes, so the next login leaves its tables as ever.
TEST_F(Lobby, ALeaveThatALostConnectionLeftUnansweredHoldsNoLaterOne) {
    enter();
    joinFirstTable();
    leaveTable();
    app().session.disconnectToServ();
    enter();
    joinFirstTable();
    EXPECT_EQ(leaveTable(), "*F|");
}

TEST_F(Online, TheHostSeatsThoseWhoAsk) {
    logIn();
    app().playerLists.store(PlayerList::Ignore, {"pest"});
    client->click("Create");
    client->awaitGame();
    sent();
    hear("F|a|F|b|F|pest|F|c|F|d|");
    EXPECT_EQ(sent(), "$xpest|");
    EXPECT_TRUE(app().chat.history().last().endsWith("user pest is in the Ignore List!"));
    EXPECT_EQ(device.audio.played.size(), 3);

    // The three boxes stand for seats 2, 3 and 4. With d in box 1 and a in box 2, the start sends
    // "C|3|d|C|4|a|"; box 0 is left without a player and is not mentioned.
    choose(control<ComboBox>(2), "a");
    EXPECT_TRUE(probe().services.host.DisconnectPlayer("b"));
    EXPECT_EQ(control<ComboBox>(0).findText("b"), -1);
    choose(control<ComboBox>(1), "d");
    client->click("Start");
    EXPECT_EQ(sent(), "F|C|3|d|C|4|a|G|$deal|");
    EXPECT_FALSE(probe().services.host.DisconnectPlayer("a"));
}

TEST_F(Online, ExitAtATableSaysGoodbyeLeavesAndFallsSilentBeforeThePageIsAskedToClose) {
    hostTable();
    app().sounds.playSoundSilentlyEndlessly();
    QString goodbye;
    // Both start as true, so the checks fail if the page is never asked to close.
    bool stillOpen = true;
    bool gameLoaded = true;
    // Runs at the moment of the request, and so catches the order: by then the goodbye is sent,
    // the connection closed and the game unloaded.
    device.hostingPage.onClose = [&] {
        goodbye = sent();
        stillOpen = device.server.open();
        gameLoaded = app().game.module() != nullptr;
    };
    client->chooseMenuItem("New Game", "Exit");
    ASSERT_TRUE(device.hostingPage.closed);
    EXPECT_EQ(goodbye, "D|");
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(gameLoaded);
    EXPECT_FALSE(device.audio.started.at(0)->playing);
    app().sounds.Play(sound::kChime);
    EXPECT_THAT(device.audio.played, ElementsAre());
}

TEST_F(Online, AtATableForTwoTheLatestToAskSitsAndExitGivesItUp) {
    device.profile.WriteProfileString(kLastPlayedGame, "Schnapsen (66)");
    logIn();
    client->click("Create");
    client->awaitGame();
    // There is one seat for two who ask, so b holds it when a goes, and the computer takes it
    // after b.
    hear("F|a|F|b|");
    probe().services.host.DisconnectPlayer("a");
    EXPECT_EQ(control<ComboBox>().currentText(), "b");
    probe().services.host.DisconnectPlayer("b");
    EXPECT_EQ(control<ComboBox>().currentText(), "Computer");

    sent();
    client->user().key(Qt::Key_Escape);
    EXPECT_EQ(sent(), "*F|");
    EXPECT_FALSE(app().game.module());
}

TEST_F(Online, TheHostLocksHisRunningTable) {
    hostTable();
    app().secrets.write(Secret::TablePassword, "a b");
    app().kit.windows.CreateWindow(window_id::kTablePassword);
    client->click("OK");
    EXPECT_EQ(topLabels(), "Unacceptable characters in the password");
    client->click("OK");
    // The refused text gives way to these 17 characters, of which the first 15 are sent.
    type(control<QLineEdit>(), "0123456789abcdefg");
    client->click("OK");
    EXPECT_EQ(sent(), "*|I|0123456789abcde|");
    EXPECT_TRUE(app().optionBar.locked());

    hear("*|H|1|*|H|4|*|H|2|");
    EXPECT_FALSE(app().optionBar.locked());
    EXPECT_FALSE(app().optionBar.watchersAllowed());
}

TEST_F(Online, AnAcceptedInvitationLeadsThroughTheLobbyToTheTable) {
    hostTable();
    // The second invitation opens no window beside the first. Later repeats of the first change
    // nothing at the table either, until Yes is pressed.
    hear("*|K|bob|cy|*|K|dan|eve|");
    EXPECT_EQ(client->openWindows().size(), 1);
    clock.advance(15s);
    hear("*|K|bob|cy|");
    app().kit.windows.removeAllWindows();
    hear("*|K|bob|cy|");
    EXPECT_THAT(sent().toStdString(), Not(HasSubstr("*F")));
    client->click("Yes");
    EXPECT_EQ(sent(), "*F|");

    hear("A|*|E|General Room|2|5|-|B|C|bob|B|1/4|Wait|1|1|0|-|()|C|cy|B|3/4|Play|1|1|0|-|( a b )|");
    sent();
    auto* lobby = app().kit.windows.getWindow(window_id::kLobby);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(findControls<DataGrid>(*lobby->content()).at(1)->rowCount(), 1);  // Only bob's: cy's is being joined.
    client->awaitGame();
    EXPECT_TRUE(sent().startsWith("Ocy|-|"));
    // Cleared once used, or the next lobby would go to cy's table again.
    EXPECT_EQ(app().host.auto_connect, "");
}

TEST_F(Online, WhatIsSaidOfThePlayersReachesTheGameAndIsDroppedWithoutOne) {
    // The star sets a message apart from its namesake: "*|C|bob|" pauses a player, while "C|bob|"
    // in kTables lists a table. Four of these reach the game, and the tables do not.
    const QString messages = "X|60|bob|*|C|bob|*|D|bob|Bob|Peru|Lima|Greek|7|30|Hi|456|-|S|bob : hi|" + kTables;
    hostTable();
    hear(messages);
    EXPECT_THAT(probe().calls, ElementsAre("rating bob", "paused bob", "profile bob", "chat hi"));

    // This takes the user from the table within 15 s. The same messages must then pass without an
    // answer or an error.
    hear("*|I|");
    clock.advance(15s);
    EXPECT_EQ(sent(), "*F|");
    hear(messages);
    EXPECT_EQ(sent(), "");
    EXPECT_THAT(log.errors, ElementsAre());
}

}  // namespace
}  // namespace velmora::test
