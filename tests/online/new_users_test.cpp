/*
 * Runs the server and several complete clients in one process, joined by real sockets on loopback,
 * and takes users from registration to a table, its chat and a played deal. The fixture owns the
 * server, its plain and TLS listeners and one manual clock. Each User wraps a client that is
 * worked by clicks and typing, while waitFor turns Qt's event loop and advances the clock until a
 * condition holds. Since an action shows at another user only after a trip through the server, the
 * tests wait for its effect there before they take the next step.
 */
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <memory>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <gmock/gmock.h>

#include "games/belote/player/belote_player.h"
#include "platform/plugins/plugin_network.h"
#include "server/accounts/limits.h"
#include "server/accounts/sqlite_account_store.h"
#include "server/rig/loop_pump.h"
#include "server/rig/test_authority.h"
#include "server/wire/listeners.h"
#include "support/fakes/asset_root.h"
#include "support/printers.h"
#include "support/trace_log.h"
#include "support/typed_words.h"
#include "support/ui/find_controls.h"
#include "ui/data_grid.h"
#include "windows/api/window_ids.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

/// Passes the bytes of each connection both ways, but keeps the user's side open when the server's ends, as a network
/// that lost the server's last packet would: only a user who ends his connection himself ends it here.
class RelayThatKeepsUsersOpen {
public:
    // Port 0 lets the system pick a free port, which port() reads back for the users.
    RelayThatKeepsUsersOpen(asio::io_context& loop, quint16 serverPort)
        : acceptor_(loop, {asio::ip::address_v4::loopback(), 0}), serverPort_(serverPort) {
        accept();
    }

    quint16 port() const { return acceptor_.local_endpoint().port(); }

private:
    struct Pair {
        // The socket to the server runs on the executor of the accepted one. That works because
        // user is declared, and so initialised, before server.
        explicit Pair(Tcp::socket accepted) : user(std::move(accepted)), server(user.get_executor()) {}
        Tcp::socket user, server;
        std::array<char, 4096> fromUser{}, fromServer{};
    };

    void accept() {
        acceptor_.async_accept([this](const boost::system::error_code& error, Tcp::socket socket) {
            // An error, such as the abort when the acceptor is closed, ends the accepting without
            // touching `this`, which may be gone by then.
            if (error) return;
            auto pair = std::make_shared<Pair>(std::move(socket));
            // This connect blocks the loop that the server's listener runs on too. It still
            // returns, because the system completes the handshake for a listening socket before
            // the listener's own handler gets to run.
            pair->server.connect({asio::ip::address_v4::loopback(), serverPort_});
            // Two independent chains of reads and writes, one for each direction. Each holds the
            // shared pointer, so the pair lives until both chains have ended.
            pass(pair, pair->user, pair->server, pair->fromUser, true);
            pass(pair, pair->server, pair->user, pair->fromServer, false);
            accept();
        });
    }

    // Reads once, writes what came, then calls itself for the next piece. The references point
    // into the pair, so they stay valid only because the lambdas copy `pair` along with them.
    static void pass(const std::shared_ptr<Pair>& pair, Tcp::socket& from, Tcp::socket& to,
                     std::array<char, 4096>& bytes, bool fromUser) {
        from.async_read_some(
            asio::buffer(bytes), [=, &from, &to, &bytes](const boost::system::error_code& error, std::size_t count) {
                if (error) {
                    // When the server's side ends, its chain just stops, and the user's socket
                    // stays open in the other chain. When the user's side ends, both sockets are
                    // closed, which also aborts a read still pending from the server.
                    if (fromUser) {
                        boost::system::error_code ignored;
                        pair->user.close(ignored);
                        pair->server.close(ignored);
                    }
                    return;
                }
                asio::async_write(to, asio::buffer(bytes, count),
                                  [=, &from, &to, &bytes](const boost::system::error_code& failed, std::size_t) {
                                      // The next read starts only after the whole write is done,
                                      // since both use the same buffer and an earlier read would
                                      // overwrite bytes not yet sent.
                                      if (!failed) pass(pair, from, to, bytes, fromUser);
                                  });
            });
    }

    Tcp::acceptor acceptor_;
    quint16 serverPort_;
};

/// The real server on loopback, and real clients that are worked with the pointer and the keyboard alone.
struct NewUsers : testing::Test {
    struct User {
        /// With an authority, the user reaches the server over TLS and trusts that authority. The device's language
        /// is the interface's.
        User(NewUsers& world, QString name, const TestAuthority* trusted = nullptr,
             const QString& deviceLanguage = "en")
            : name(std::move(name)), device(world.clock) {
            device.transport = &world.tcp;
            Configuration configuration = testConfiguration();
            configuration.deviceLanguage = deviceLanguage;
            configuration.deployment = {.serverHost = "127.0.0.1", .serverPort = world.listener.port()};
            if (trusted) {
                // The port is chosen here once, so a relay has to exist before the user who should
                // go through it is made.
                configuration.deployment.serverPort = world.relay ? world.relay->port() : world.secureListener.port();
                configuration.deployment.serverTls = true;
                configuration.deployment.serverAuthority = trusted->authorityFile();
            }
            configuration.launch = {.window = "login", .onlinegame = "Belote 4 Players"};
            // The client comes last, when the transport and the configuration are complete; it is
            // an optional so that it can be built this late.
            client.emplace(device, configuration);
        }

        TestClient* operator->() { return &*client; }
        QWidget& window() { return *client->top()->content(); }
        QWidget& chatBar() { return client->app.chat.bar(); }

        void type(QLineEdit& input, const QString& text) {
            input.clear();
            client->user().click(input);
            client->user().type(text);
        }

        void fill(const QStringList& texts) {
            // Texts go to the input fields in the order in which findControls lists them, so there
            // may be no more texts than fields. Fields beyond the last text keep what they hold.
            for (qsizetype i = 0; i < texts.size(); ++i) type(*findControls<QLineEdit>(window()).at(i), texts[i]);
        }

        /// The grid in `parent` that has a row beginning with `text`, and that row.
        static std::optional<std::pair<DataGrid*, int>> rowWith(QWidget& parent, const QString& text) {
            // The match is on a whole cell, so "ann" does not find a cell "joann". The first grid
            // with a match wins, and its first matching cell gives the row.
            for (DataGrid* grid : findControls<DataGrid>(parent)) {
                const auto cells = grid->findItems(text, Qt::MatchExactly);
                if (!cells.isEmpty()) return std::pair(grid, cells.front()->row());
            }
            return std::nullopt;
        }

        // The row must already be there, as value() throws on an empty result; callers wait for it
        // first. The click lands 30 pixels from the left edge of the grid's viewport and 5 below
        // the top of the row.
        void pressRow(QWidget& parent, const QString& text) {
            const auto [grid, row] = rowWith(parent, text).value();
            device.clock.advance(1s);
            client->user().click(stagePoint(*grid->viewport(), {30, grid->rowViewportPosition(row) + 5}));
        }

        /// Types a line into the chat bar and sends it.
        void say(const QString& line) {
            type(*chatBar().findChild<QLineEdit*>(), line);
            pressChatIcon("send");
        }

        void pressChatIcon(const QString& icon) {
            const auto pictures = findControls<PictureWidget>(chatBar());
            // The slash makes the whole file name count: without it, "user" would also match
            // "add_user.jpg".
            const auto named = [&](PictureWidget* picture) { return picture->path().endsWith('/' + icon + ".jpg"); };
            client->user().click(**std::ranges::find_if(pictures, named));
        }

        // Finds the field by its hidden echo rather than by its place in the window. An empty
        // password just clears it.
        void typeTablePassword(const QString& password) {
            for (QLineEdit* input : findControls<QLineEdit>(window())) {
                if (input->echoMode() == QLineEdit::Password) type(*input, password);
            }
        }

        /// A window by its id, or a text by its language key.
        bool sees(const QString& windowOrText) {
            // Between two windows there may be none on top. That counts as not seen yet, so a wait
            // goes on instead of failing.
            if (!client->top()) return false;
            const QString labels = labelsOf(*client->top()).join(' ');
            return client->top()->name() == windowOrText || labels.contains(windowOrText) ||
                   labels.contains(client->app.languages.current()->GetLanguageText(windowOrText));
        }

        QString name;
        Device device;
        std::optional<TestClient> client;
    };

    // Each poll moves the manual clock on by one frame, so whatever is timed by that clock makes
    // progress while the sockets are served in real time. The limit of 60 seconds is real time.
    void waitFor(const QString& what, const std::function<bool()>& done) {
        const auto ticked = [&] {
            clock.advance(kFrame);
            return done();
        };
        // An exception ends the test at once, even from within nested helpers, where a failed
        // EXPECT would let it go on clicking in a window that never came.
        if (!QTest::qWaitFor(ticked, 60'000)) throw std::runtime_error("waited in vain for " + what.toStdString());
    }

    void waitToSee(User& user, const QString& what) {
        waitFor(user.name + " to see " + what, [&] { return user.sees(what); });
    }

    void speak(User& user, const QString& language) {
        user->app.languages.changeLanguage(language, clock, user->app.backdrop.preloader());
        // The change is not complete when the call returns: it has taken effect once the windows
        // themselves report the new language.
        waitFor(user.name + " to speak " + language,
                [&] { return user->app.kit.windows.language()->name() == language; });
    }

    void acknowledge(User& user, const QString& message) {
        waitToSee(user, message);
        user->click("OK");
    }

    void logIn(User& user, const QString& password) {
        user.fill({user.name, password});
        user->click("Connect");
    }

    // Starts at the login window and ends in the lobby. The first click opens the form and the
    // second sends it. The texts are first name, last name, mail address, user name and the
    // password twice.
    void signUp(User& user, const QString& firstName = {}, const QString& lastName = {}) {
        user->click("Registration");
        user.fill({firstName, lastName, user.name + "@example.org", user.name, "first-pw", "first-pw"});
        user->click("Registration");
        acknowledge(user, "The registration is successful");
        logIn(user, "first-pw");
        waitToSee(user, "General Room");
    }

    void enterTable(User& user, const QString& button, const QString& password, const QString& owner = "ann") {
        // The owner's row arrives from the server some time after the lobby opens, and pressRow
        // needs it to be there.
        waitFor("the table", [&] { return user.sees("lobby") && User::rowWith(user.window(), owner); });
        user.pressRow(user.window(), owner);
        user.typeTablePassword(password);
        user->click(button);
        // This returns for a wrong password too: the refusal is shown afterwards, and the caller
        // has to acknowledge it.
        user->awaitGame();
    }

    /// Both sign up; ann opens a table that may be watched, starts it with computers, and bob watches it.
    void annPlaysAndBobWatches() {
        for (User* user : {&ann, &bob}) signUp(*user);
        ann->user().click(*findControls<QRadioButton>(ann.window()).last());  // The open eye.
        ann->click("Create");
        ann->awaitGame();
        ann->click("Start");
        enterTable(bob, "Watch", "");
        // Bob being at the table is not enough: the tests go on to press his row in ann's chat
        // bar, so her client must have heard of him.
        waitFor("the watcher", [&] { return ann->app.chat.watchers().names().contains("bob"); });
    }

    // The order of the members matters from here on. The log comes first so that it hears
    // everything, the server needs the store, the hasher and the clock, and the users read the
    // listener's port and the transport in their constructors. Destruction runs the other way, so
    // the clients go before the server they talk to.
    TraceLog log;
    boost::asio::io_context loop;
    LoopPump pump{loop};
    ManualClock clock;
    server::SqliteAccountStore store{server::SqliteAccountStore::kInMemory};
    server::PasswordHasher hasher{server::PasswordHasher::Effort::TrivialForTests, 0};
    server::GameServer server{{}, store, hasher, clock};
    server::TcpListener listener{server, loop, boost::asio::ip::address_v4::loopback(), 0};
    server::TcpListener secureListener{server, loop, boost::asio::ip::address_v4::loopback(), 0,
                                       TestAuthority::ours().tls(true)};
    PluginNetwork tcp{test::assetRoot() + "/extensions/Network.so"};
    std::optional<RelayThatKeepsUsersOpen> relay;  ///< Between the users and the TLS port, if there is one.
    User ann{*this, "ann"};
    User bob{*this, "bob"};
    User cyril{*this, "cyril"};
};

// The server's goodbye after its answer to the registration is answered by the user, who ends the connection, rather
// than left to the server, which waits seconds for it to end: here its end never reaches the user.
TEST_F(NewUsers, RegisterAndLogInOverTlsWhereOnlyTlsIsTaken) {
    relay.emplace(loop, secureListener.port());
    User dan{*this, "dan", &TestAuthority::ours()};
    signUp(dan);
    // Registration and login each use a connection. Had the user not ended the first, the relay
    // would still hold it open and the count would be 2.
    EXPECT_EQ(secureListener.connections(), 1u);
}

TEST_F(NewUsers, ACertificateFromAnotherAuthorityIsRefusedAndTheUserIsToldWhy) {
    // The listener's certificate comes from ours(), while eve trusts only stranger(), so the check
    // fails before any login can succeed.
    User eve{*this, "eve", &TestAuthority::stranger()};
    logIn(eve, "first-pw");
    waitToSee(eve, "No connection with server! The server's certificate failed the check: ");
    EXPECT_TRUE(eve.sees("The issuer certificate of a locally looked up certificate could not be found"))
        << labelsOf(*eve->top()).join(' ').toStdString();
    eve->click("OK");
    waitToSee(eve, window_id::kLogin);
}

TEST_F(NewUsers, ALoginTurnedAwayAfterGuessesSaysWhyAndForHowLongAndOnlyForThatName) {
    // Ann's account has to exist, so that the right password tried below is turned away because of
    // the guesses and not for being wrong.
    signUp(ann);
    speak(cyril, "German");
    cyril->app.kit.windows.CreateWindow(window_id::kLogin);  // in German now
    for (int i = 0; i < server::limits::kWrongPasswords; ++i) {
        cyril.fill({"ann", "guess"});
        cyril->click("Connect");
        acknowledge(cyril, "Benutzername oder Passwort falsch");
    }
    cyril.fill({"ann", "first-pw"});
    cyril->click("Connect");
    waitToSee(cyril,
              "Zu viele falsche Passwörter für diesen Benutzernamen von Ihrer Adresse. Bitte in 10 Min. erneut "
              "versuchen.");
    cyril->click("OK");
    waitToSee(cyril, window_id::kLogin);

    // Bob registers and logs in while ann's name is still blocked for this address, which shows
    // that the block is not on the address alone.
    signUp(bob);  // from the same address
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(NewUsers, RegisterMeetAtATableChatAndPlayADeal) {
    for (User* user : {&ann, &bob, &cyril}) signUp(*user);

    bob->click("Change Password");
    bob.fill({"first-pw", "second-pw", "second-pw"});
    bob->click("Save");
    acknowledge(bob, "The change is succesful!");
    bob->click("Exit");
    bob->click("Online Game");
    // The old password must fail now, which shows that the change reached the server's store and
    // not just bob's client.
    logIn(bob, "first-pw");
    acknowledge(bob, "Invalid username or password");
    logIn(bob, "second-pw");

    ann.typeTablePassword("table-pw");
    ann->user().click(*findControls<QRadioButton>(ann.window()).last());  // The open eye.
    ann->click("Create");
    ann->awaitGame();

    enterTable(bob, "Join", "wrong-pw");
    acknowledge(bob, "You can't connect to this game");
    enterTable(bob, "Join", "table-pw");
    // Waits for ann's window, not bob's, to show him seated, because she is the one who starts the
    // deal next.
    waitFor("bob's seat", [&] { return findControls<QComboBox>(ann.window()).at(0)->currentText() == "bob"; });
    ann->click("Start");
    enterTable(cyril, "Watch", "table-pw");
    waitFor("the watcher", [&] { return ann->app.chat.watchers().names().contains("cyril"); });

    cyril.type(*cyril.chatBar().findChild<QLineEdit*>(), "good luck :)");
    cyril.pressChatIcon("send");
    waitFor("the chat", [&] { return bob->app.chat.history().join(' ').contains("cyril : good luck :)"); });
    ann.pressRow(ann.chatBar(), "cyril");
    ann.pressChatIcon("chat_off");
    // Ann does the muting, but the check is on bob's client, so the muting has to have reached the
    // whole table through the server.
    waitFor("the muting", [&] { return !bob->app.chat.watchers().EnableChat("cyril"); });
    ann.pressRow(ann.chatBar(), "cyril");
    ann.pressChatIcon("add_user");
    waitToSee(cyril, "ann invites you");
    // By declining, cyril remains a watcher, which the rest of the test relies on.
    cyril->click("No");

    Referee referee;
    belote::BelotePlayer host({*ann.client, referee, 1, Seat(1)});
    belote::BelotePlayer guest({*bob.client, referee, 2, Seat(2)});
    // The watcher gets the same seat as the host, so the two must end with equal totals.
    belote::BelotePlayer watcher({*cyril.client, referee, 3, Seat(1)});
    waitFor("the deal's end", [&] {
        // Comes on top of the frame that waitFor adds, so each poll gives every player the time of
        // one turn and then lets him take it.
        clock.advance(TablePlayer::kTurn);
        for (TablePlayer* player : {&host, &guest, &watcher}) player->takeTurn();
        // Each client hears the result over its own connection, so the wait covers both the guest
        // and the watcher before totals are compared.
        return !watcher.game().m_orez().orez().empty() && !guest.game().m_orez().orez().empty();
    });
    const auto totals = host.game().m_orez().totals();
    EXPECT_EQ(watcher.game().m_orez().totals(), totals);
    // Totals are listed from the reader's own side. If the host reads {100, 62}, the guest in the
    // next seat reads {62, 100}.
    EXPECT_THAT(guest.game().m_orez().totals(), ElementsAre(totals[1], totals[0]));
    EXPECT_THAT(referee.report.findings, ElementsAre());

    // Closes whatever the deal left open at ann's, so that her next clicks go to the chat bar.
    ann->app.kit.windows.removeAllWindows();
    ann.pressRow(ann.chatBar(), "cyril");
    ann.pressChatIcon("kick");
    acknowledge(cyril, "You have been kicked of this table!");
    waitToSee(cyril, "lobby");

    EXPECT_THAT(log.errors, ElementsAre());
    // Every password typed in this test ends in "-pw", the refused one included, so this one
    // filter covers them all.
    EXPECT_THAT(log.lines.filter("-pw"), ElementsAre());
}

TEST_F(NewUsers, AWatcherWhoTakesUpAnInvitationIsOfferedASeat) {
    annPlaysAndBobWatches();

    ann->app.kit.windows.removeAllWindows();
    ann.pressRow(ann.chatBar(), "bob");
    ann.pressChatIcon("add_user");
    waitToSee(bob, "ann invites you");
    bob->click("Yes");
    // Ann started alone, so computers hold the other seats. Bob's yes is not enough: she has to
    // agree to give one up, and he then waits for the next deal.
    waitToSee(ann, "Would you like to replace the computer");
    ann->click("Yes");
    waitToSee(bob, "Please wait for the next deal");

    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(NewUsers, AWatcherWhoseTableClosesIsToldSoAndGoesBackToTheLobby) {
    annPlaysAndBobWatches();

    ann->app.host.OnNewGame();
    acknowledge(bob, "Connection to player lost");
    waitToSee(bob, "lobby");
    // The game itself has to be unloaded too, not just hidden behind the lobby.
    EXPECT_FALSE(bob->app.game.module());

    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(NewUsers, ALineInAnyLanguageReachesTheOtherAsItWasTyped) {
    annPlaysAndBobWatches();

    // Each reads in the words' own language; only an interface in Cyrillic shows Bulgarian letters as they are.
    for (const auto& [language, typed, readInLatin] : kWordsOfEveryLanguage) {
        for (User* user : {&ann, &bob}) speak(*user, language);
        const QString seen = findLanguage(language)->cyrillic ? typed : readInLatin;
        for (const auto& [speaker, hearer] : {std::pair(&ann, &bob), std::pair(&bob, &ann)}) {
            speaker->say(typed);
            // The history grows from language to language and holds both speakers' lines. The name
            // in front keeps one's line from passing for the other's.
            const QString line = speaker->name + " : " + seen;
            waitFor(hearer->name + " to read " + line,
                    [&] { return hearer->client->app.chat.history().join("").contains(line); });
        }
    }
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(NewUsers, AReaderOfRussianReadsCyrillicAsWrittenAndAReaderOfEnglishInLatinLetters) {
    // The null authority means plain TCP. The sign-up works unchanged in Russian because sees()
    // also looks its texts up as language keys.
    User ivan{*this, "ivan", nullptr, "ru"};
    signUp(ivan, "Иван", "Щукин");
    signUp(bob, "Борис", "Жуков");
    ivan->click("Create");
    ivan->awaitGame();
    enterTable(bob, "Join", "", "ivan");
    waitFor("bob's seat", [&] { return findControls<QComboBox>(ivan.window()).at(0)->currentText() == "bob"; });
    ivan->click("Start");

    // Each learns the other's name from the server's word on who sits at the table.
    const auto nameAtTable = [](User& reader, const QString& user) {
        const auto* table = dynamic_cast<const MainGames*>(reader->app.game.module());
        const auto seat = table ? table->seats().seatOf(user) : std::nullopt;
        return seat ? table->seats().profiles[*seat].uname : QString();
    };
    waitFor("the names", [&] { return !nameAtTable(ivan, "bob").isEmpty() && !nameAtTable(bob, "ivan").isEmpty(); });
    EXPECT_EQ(nameAtTable(ivan, "bob"), "Борис Жуков");
    // The name was registered as "Щукин"; for a reader of English, Щ becomes "Sht".
    EXPECT_EQ(nameAtTable(bob, "ivan"), "Ivan Shtukin");

    ivan.say("Привет! Съешь ещё");
    bob.say("Привет! Съешь ещё");
    for (const auto& [reader, line] :
         {std::pair(&ivan, "bob : Привет! Съешь ещё"), std::pair(&bob, "ivan : Privet! Saeshi eshtё")}) {
        waitFor(reader->name + " to read " + line,
                [&] { return (*reader)->app.chat.history().join("").contains(line); });
    }
    EXPECT_THAT(log.errors, ElementsAre());
}

}  // namespace
}  // namespace velmora::test
