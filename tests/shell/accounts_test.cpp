/*
 * Plays both the user and the server against a started shell, then checks what was sent, shown and
 * stored for logins, registrations, password changes and the friends list. A test sets the launch
 * options, calls start(), works the top window, and then lets the device's server accept, refuse,
 * deliver or close. What the shell sends is collected with takeSent(), and timed steps move only
 * when the clock is advanced. The tests of the server list at the end need no shell and build the
 * list directly on a profile.
 */
#include <QLineEdit>
#include <QListWidget>

#include "shell_fixture.h"
#include "windows/api/window_ids.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

struct Accounts : Shell {
    // Looks the fields up anew on each call, because windows come and go during a test. A window
    // must be on top, as top() is dereferenced here.
    QList<QLineEdit*> inputs() { return client->top()->content()->findChildren<QLineEdit*>(); }

    /// Types into the top window's inputs, from the first on.
    void fill(const QStringList& texts) {
        // A field may already hold a saved login, so it is cleared before typing. An empty text
        // therefore leaves its field empty, and fields beyond the last text keep what they had.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            inputs().at(i)->clear();
            client->user().click(*inputs().at(i));
            client->user().type(texts[i]);
        }
    }

    // The first label counts as the message. "no window" keeps a missing window apart from one
    // without labels, which gives an empty string.
    QString shownMessage() { return client->top() ? labelsOf(*client->top()).value(0) : "no window"; }

    // Stops with the connection still pending: the caller decides whether the server accepts,
    // refuses or distrusts. launch.window stays "login", so a later plain start() opens the login
    // window again.
    void logIn() {
        launch.window = "login";
        start();
        fill({"ann", "secret"});
        client->user().key(Qt::Key_Return);
    }

    void sendRegistration() {
        launch.window = "registration";
        start();
        // The name and the empty second field test the clean-up before sending: " A|n*n " must go
        // out as "Ann" and "" as "-".
        fill({" A|n*n ", "", "ann@example.org", "ann", "secret", "secret"});
        client->click("Registration");
    }
};

TEST_F(Accounts, AnAcceptedLoginIsSavedOutsideTheProfileAndOfferedAgain) {
    logIn();
    EXPECT_FALSE(app().menus.bar().activeMenu());
    device.server.accept();
    EXPECT_EQ(device.server.address, "localhost:12254");
    EXPECT_THAT(device.server.takeSent().join("").toStdString(),
                testing::MatchesRegex(R"(A\|ann\|secret\|456\|English\|web[1-9][0-9]{15}\|2\|)"));
    device.server.deliver("A|");
    // The password may stand neither in the profile nor in any log line; the key store is its only
    // place.
    EXPECT_FALSE(device.profile.contains("pass"));
    EXPECT_FALSE(log.lines.join("").contains("secret"));

    start();
    // The saved login needs a moment to reach the fields, so the clock moves before they are read.
    clock.advance(1s);
    EXPECT_EQ(inputs()[0]->text() + ' ' + inputs()[1]->text(), "ann secret");

    // Save works as a switch that was on without being touched, since the first login was stored.
    // This click turns it off, and the next accepted login must also remove the name and password
    // stored before.
    client->click("Save");
    client->click("Connect");
    device.server.accept();
    device.server.deliver("A|");
    EXPECT_FALSE(device.profile.contains("username"));
    EXPECT_TRUE(device.keyStore.secrets.isEmpty());
}

// A login that the launch asked for (the page's ?window=lobby&username=ann&password=...) keeps the name as the login
// window does; the password only once the user has chosen to save it, never because it was in the address.
TEST_F(Accounts, ALoginAtLaunchSavesTheNameAndThePasswordOnlyAsChosen) {
    struct Case {
        // Empty stands for a user who has never chosen, which is not the same as false: the name
        // is then still saved.
        std::optional<bool> saveChosen;
        QString savedName, savedPassword;
    };
    const Case cases[]{{std::nullopt, "ann", ""}, {true, "ann", "secret"}, {false, "", ""}};
    for (const Case& row : cases) {
        // Each row must start without the login of the row before. Otherwise the "ann" and
        // "secret" of the second row could still be found in the third, which expects neither.
        device.profile.remove("username");
        device.keyStore.secrets.clear();
        row.saveChosen ? device.profile.writeFlag("loginCombo", *row.saveChosen) : device.profile.remove("loginCombo");
        launch = {};
        launch.window = "lobby";
        launch.username = "ann";
        launch.password = "secret";
        start();
        device.server.accept();
        EXPECT_THAT(device.server.takeSent().join("").toStdString(), testing::HasSubstr("A|ann|secret|"));
        device.server.deliver("A|");
        EXPECT_EQ(device.profile.GetProfileString("username"), row.savedName);
        EXPECT_EQ(device.keyStore.secrets.value("pass"), row.savedPassword);

        // Clearing the launch options drops their name and password, so whatever the login window
        // now shows can only come from storage.
        launch = {};
        launch.window = "login";
        start();
        clock.advance(1s);
        EXPECT_EQ(inputs()[0]->text() + '|' + inputs()[1]->text(), row.savedName + '|' + row.savedPassword);
    }
}

// What the user types first goes into the first field, however the window came: at launch or from the login window.
TEST_F(Accounts, TheRegistrationWindowOpensWithItsFirstFieldTakingTheKeys) {
    for (const bool fromLogin : {false, true}) {
        launch.window = fromLogin ? "login" : "registration";
        start();
        if (fromLogin) client->click("Registration");
        ASSERT_EQ(client->top()->name(), window_id::kRegister);
        // No field is clicked first, so the text arrives only if the window itself gave the first
        // field the focus.
        client->user().type("Ann");
        EXPECT_EQ(inputs().at(0)->text(), "Ann") << (fromLogin ? "from the login window" : "at launch");
    }
}

TEST_F(Accounts, AnOldPlainPasswordMovesToTheKeyStoreAndLogsInAtLaunch) {
    device.profile.WriteProfileString("username", "ann");
    device.profile.WriteProfileString("pass", "old");
    launch.window = "lobby";
    start();
    device.server.accept();
    EXPECT_TRUE(device.server.takeSent().join("").startsWith("A|ann|old|"));
    EXPECT_FALSE(device.profile.contains("pass"));
    EXPECT_EQ(device.keyStore.secrets.value("pass"), "old");

    // A launch name with a space must end at the login window alone, although a usable login for
    // ann is stored by now.
    launch.username = "a b";
    start();
    clock.advance(1s);
    EXPECT_THAT(client->openWindows(), ElementsAre("onlineGameWin"));
}

TEST_F(Accounts, EveryEndOfALoginIsExplainedOnceAndTheUserCanGoOn) {
    struct Case {
        QByteArray serverSays;
        QString message;
        QStringList windowsAfter;
    };
    // The last row starts like an accepted login but breaks off inside a message, before its
    // closing "|", so only the drop is left to report. In the "A|T|" row the server's own text is
    // shown unchanged.
    const Case cases[]{
        {"B|", "Invalid username or password", {"onlineGameWin"}},
        {"*|L|", "To play online, clear your browser cache!", {}},
        {"A|I|", "No connection with server", {"onlineGameWin"}},
        {"A|T|Your username is blocked!|", "Your username is blocked!", {}},
        {"A|B|P|V|Z|C|half a tab", "No connection with server", {"onlineGameWin"}},
    };
    for (const Case& row : cases) {
        logIn();
        device.server.accept();
        device.server.deliver(row.serverSays);
        // The drop follows every answer, also those already explained, and must not add a second
        // box.
        device.server.close();
        EXPECT_EQ(shownMessage(), row.message);
        client->click("OK");
        // One OK has to be enough: another message box would be listed here as an extra window.
        EXPECT_EQ(client->openWindows(), row.windowsAfter);
        EXPECT_EQ(app().menus.bar().activeMenu(), row.windowsAfter.isEmpty());
    }
}

TEST_F(Accounts, AServerThatCannotBeReachedIsTriedAgainOnRequestAlsoAfterALogout) {
    logIn();
    device.server.accept();
    device.server.deliver("A|G|two.test|server2|Second|7|");
    app().kit.windows.removeAllWindows();
    app().session.changeServer("Second");
    device.server.refuse();
    EXPECT_EQ(shownMessage(), "No connection with server! Please try again");

    client->click("Yes");
    clock.advance(100ms);
    // The login was the first attempt, the refused change of server the second, and the retry
    // after "Yes" the third. The retry must go to the newly chosen server, not back to the first.
    EXPECT_EQ(device.server.attempts, 3);
    EXPECT_EQ(device.server.address, "two.test:7");
    device.server.accept();
    device.server.deliver("B|");
    EXPECT_EQ(shownMessage(), "Invalid username or password");
}

TEST_F(Accounts, ACertificateThatFailsTheCheckIsRefusedWithItsReasonAndNotTriedAgain) {
    // Has to be set before logIn(), which starts the shell.
    serverTls = true;
    logIn();
    EXPECT_TRUE(device.server.encryption.tls);
    device.server.distrust("The certificate is self-signed, and untrusted");
    EXPECT_EQ(shownMessage(),
              "No connection with server! The server's certificate failed the check: The certificate is self-signed, "
              "and untrusted");
    EXPECT_TRUE(device.server.takeSent().isEmpty());
    client->click("OK");
    // Gives a delayed retry the time to show itself; the count must still be 1.
    clock.advance(1s);
    EXPECT_EQ(device.server.attempts, 1);
    ASSERT_TRUE(client->top());
    EXPECT_EQ(client->top()->name(), window_id::kLogin);
}

TEST_F(Accounts, ADropEndsAnOnlineGameButNotOneAgainstTheComputer) {
    start();
    playOnline("Belote 4 Players", TableRole::Join);
    device.server.close();
    EXPECT_FALSE(app().game.module());

    // A new connection is made so that the same drop can now happen during an offline game. The
    // user is told, but the game goes on.
    app().connector.connectToServ({"host", 1}, {});
    device.server.accept();
    playOffline();
    device.server.close();
    EXPECT_TRUE(app().game.running());
    client->click("OK");
    EXPECT_THAT(client->openWindows(), testing::IsEmpty());
}

TEST_F(Accounts, ARegistrationEndsInTheLoginWindowOrBackAtTheForm) {
    // Another account is saved beforehand, so that the end of the test can show the new account
    // taking precedence over it in the login window.
    device.profile.WriteProfileString("username", "bob");
    device.keyStore.secrets["pass"] = "bobs";
    sendRegistration();
    device.server.accept();
    EXPECT_THAT(device.server.takeSent().join("").toStdString(),
                testing::MatchesRegex(
                    R"(IAnn\|-\|ann@example.org\|ann\|secret\|web[0-9]{16}\|456\|English\|United Kingdom\|1\|)"));
    device.server.deliver("M|1|");
    device.server.close();
    EXPECT_EQ(shownMessage(), "This User name is not free");
    client->click("OK");

    // The form is still open with its contents after a failure, so it is sent again without being
    // filled in anew.
    client->click("Registration");
    device.server.refuse();
    EXPECT_EQ(shownMessage(), "No connection with server");
    client->click("OK");

    client->click("Registration");
    device.server.accept();
    device.server.deliver("M|0|");
    device.server.close();
    EXPECT_EQ(shownMessage(), "The registration is successful");
    client->click("OK");
    EXPECT_THAT(client->openWindows(), ElementsAre("onlineGameWin"));

    // The login offered is the new account's, also once the saved one has been read.
    clock.advance(1s);
    EXPECT_EQ(inputs()[0]->text() + ' ' + inputs()[1]->text(), "ann secret");
    // Discards the registration's lines, so that the check below sees the login from its first
    // character.
    device.server.takeSent();
    client->click("Connect");
    device.server.accept();
    EXPECT_TRUE(device.server.takeSent().join("").startsWith("A|ann|secret|"));
}

TEST_F(Accounts, OnlyAnAccountJustMadeIsReportedAsMade) {
    // A refused login leaves nothing behind that could colour a later drop.
    logIn();
    device.server.accept();
    device.server.deliver("B|");
    client->click("OK");
    fill({"ann", "secret"});
    client->user().key(Qt::Key_Return);
    device.server.accept();
    device.server.deliver("A|");
    app().kit.windows.removeAllWindows();
    device.server.close();
    EXPECT_EQ(shownMessage(), "No connection with server");

    // A refusal that the server explains is followed by the news of the drop, unless it was a taken name.
    sendRegistration();
    device.server.accept();
    device.server.deliver("M|2|");
    device.server.close();
    // Two boxes are open: the news of the drop lies on top, and OK uncovers the refusal beneath
    // it.
    EXPECT_EQ(shownMessage(), "No connection with server");
    client->click("OK");
    EXPECT_EQ(shownMessage(), "The registration is not successful");
}

TEST_F(Accounts, ANewPasswordIsCheckedBeforeItIsSent) {
    start().app.connector.connectToServ({"host", 1}, {});
    device.server.accept();
    app().kit.windows.CreateWindow("changePass");
    // The rows also fix which complaint wins. "ab" fails on length although the old password is
    // missing and the repeat differs; "abc" is long enough, so the missing old password comes
    // next, and only then the difference.
    const std::pair<QStringList, QString> refusals[]{
        {{"", "ab", "cd"}, "The password must be greater than 2 chars"},
        {{"", "abc", "abd"}, "Please enter a Password"},
        {{"o", "abc", "abd"}, "The second password that you provided is different from the first one"},
        {{"o o", "abc", "abc"}, "Unacceptable characters in the password"},
    };
    for (const auto& [typed, message] : refusals) {
        fill(typed);
        client->click("Save");
        EXPECT_EQ(shownMessage(), message);
        client->click("OK");
    }
    fill({"o", "abc", "abc"});
    client->click("Save");
    EXPECT_THAT(device.server.takeSent(), ElementsAre("S|o|abc|abc|"));
    EXPECT_FALSE(client->top());
}

TEST_F(Accounts, AListIsEditedInItsWindowAndStoredOnlyBySave) {
    device.profile.WriteProfileString("friendsList", "anna;boris;");
    start().chooseMenuItem("Online Game", "Friends list");
    for (const QString name : {"ANNA", "cyril"}) {
        fill({name});
        client->click("Add");
    }
    // The double click removes the first row, "anna". Had "ANNA" been added as a second entry, it
    // would remain in the stored list, so this also shows that case is ignored.
    client->user().doubleClick(stagePoint(*client->top()->content()->findChild<QListWidget*>(), {20, 10}));
    // The list in use still has the name, because the window edits a copy until Save.
    EXPECT_TRUE(app().playerLists.ExistInFriendsList("anna"));
    client->click("Save");
    EXPECT_EQ(device.profile.GetProfileString("friendsList"), "boris;cyril;");
}

TEST(ServerList, OffersEachAnnouncedServerOnceAndKeepsHostAndPortTogether) {
    ProfileStore profile;
    const Deployment deployment;
    const BuildSwitches build;
    ServerList servers(profile, deployment, build);
    servers.announced("server1", "North", "n.test", "1");
    servers.announced("server2", "North", "x.test", "2");
    servers.announced("server3", "South", "s.test", "3");
    // "language" is not a server's key, so the entry must be neither offered nor written to the
    // profile.
    servers.announced("language", "Evil", "e.test", "4");
    EXPECT_THAT(servers.names(), ElementsAre("Server1", "North", "South"));

    servers.choose("North");
    servers.choose("South");
    EXPECT_EQ(servers.find("South").host, "s.test");
    EXPECT_EQ(servers.find("South").port, 3);

    // A port of "-" withdraws the entry under "server1". The second "North", hidden until now as a
    // duplicate, is then the one found, at x.test.
    servers.announced("server1", "North", "n.test", "-");
    EXPECT_EQ(servers.find("North").host, "x.test");

    servers.announced("server", "-", "-", "-");
    EXPECT_EQ(servers.find("Server1").port, deployment.serverPort);
    EXPECT_FALSE(profile.contains("language"));
}

TEST(ServerList, AnnouncedTlsIsKeptWithItsEntryAndTheSettingsMayAskForItEverywhere) {
    ProfileStore profile;
    const BuildSwitches build;
    const Deployment deployment;
    ServerList servers(profile, deployment, build);
    // The leading "+" of the port announces TLS and is not part of the number: "+12300" gives port
    // 12300 with TLS, "12400" a plain connection.
    servers.announced("server1", "North", "n.test", "+12300");
    servers.announced("server2", "South", "s.test", "12400");
    EXPECT_TRUE(servers.find("North").encryption.tls);
    EXPECT_EQ(servers.find("North").port, 12300);
    EXPECT_FALSE(servers.find("South").encryption.tls);
    EXPECT_FALSE(servers.defaultServer().encryption.tls);

    servers.choose("North");
    // The entry is withdrawn while North is the chosen server, so North must still be found, with
    // its TLS setting.
    servers.announced("server1", "-", "-", "-");
    EXPECT_TRUE(servers.find("North").encryption.tls) << "as the current server";

    const Deployment everywhere{.serverTls = true, .serverAuthority = "private.pem"};
    // Reads the same profile, so South is known here from its plain announcement. The deployment's
    // setting overrides that and brings its authority file along.
    const ServerList strict(profile, everywhere, build);
    for (const ServerData& server : {strict.find("South"), strict.defaultServer()}) {
        EXPECT_TRUE(server.encryption.tls);
        EXPECT_EQ(server.encryption.authorityFile, "private.pem");
    }
}

}  // namespace
}  // namespace velmora::test
