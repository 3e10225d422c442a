/*
 * Plays scripted messages against game tables and checks what each client hears, then follows
 * ended matches into the accounts' ratings. The Table tests are instantiated over transports and
 * stores by the macro after them, and their helpers run the event loop until the store has called
 * back. The rows of a script share one table, so a row depends on those before it. The tests after
 * the macro need no clients: they use an SQLite store directly, and those about waiting matches
 * watch a RatingQueue through its folder and its log.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "server/accounts/limits.h"
#include "server/accounts/sqlite_account_store.h"
#include "server/hall/ratings.h"
#include "server/rig/server_test.h"
#include "server/rig/store_answers.h"

namespace velmora::test {
namespace {

/// What all games share, shown at a Belote table.
class Table : public ServerTest {
protected:
    static constexpr const char* kBelote = "Belote 4 Players";
    const std::string noPlayers = "T|No connection with any player|";

    /// Whether the match was written, or counted as written, once the store has answered.
    bool rate(const server::EndedMatch& match) {
        // Empty until the callback has run, which tells "no answer yet" from an answer of false. A
        // wait that runs out fails the test and also returns false.
        std::optional<bool> written;
        server::rateMatch(store, match, [&](const auto& ratings) { written = ratings.has_value(); });
        EXPECT_TRUE(waitUntil(loop, [&] { return written.has_value(); }));
        return written.value_or(false);
    }

    // Turns the store's callback into a return value by running the loop. If the wait runs out,
    // the result has answered set to false, which differs from an answer that the name has no
    // account.
    server::Lookup lookUp(const QString& name) {
        std::optional<server::Lookup> found;
        store.find(name, [&](const server::Lookup& lookup) { found = lookup; });
        EXPECT_TRUE(waitUntil(loop, [&] { return found.has_value(); }));
        return found.value_or(server::Lookup{.answered = false});
    }

    // Gives -1 where the lookup brings no account, so that a missing account is not taken for one
    // with a rating.
    int ratingOf(const QString& name, const QString& title) {
        const server::Lookup found = lookUp(name);
        return found.account ? server::ratingIn(*found.account, title) : -1;
    }
};

// clang-format off
TEST_P(Table, TheHostSeatsWhomHeLikesAndTheDealWaitsUntilItIsWhole) {
    given("ann", "B|Belote 4 Players|-|1|");
    for (const char* name : {"bob", "cat", "dan", "eve"}) user(name);
    // A row holds the sender, what he sends, and what the clients it names should then hear. In
    // the last two rows the 31 messages $i12 bring nobody anything; $i13 is the 32nd, and only
    // then does bob get all 32 at once and in order. The 33rd, $i14, goes no further.
    play({
        {"eve", "Oann|-|", {{"ann", "F|eve|"}}},
        {"ann", "$xeve|", {{"eve", "$|q|2|"}}},
        {"bob", "Oann|-|", {{"ann", "F|bob|"}}},
        {"cat", "Oann|-|", {{"ann", "F|cat|"}}},
        {"dan", "Oann|-|", {{"ann", "F|dan|"}}},
        {"cat", "*F|", {{"ann", "$|g|cat|"}, {"cat", lobbyFor("cat")}}},
        // Start was pressed before the host heard that cat had left.
        {"ann", "F|C|2|cat|C|4|bob|C|3|bob|G|$y|", {{"dan", "K|"}}},
        {"ann", "$gann|$gcat|$gComputer3|", {{"bob", "$|a|ann|$|a|cat|$|g|cat|$|a|Computer3|"}}},
        {"ann", "$b4|$h2|" + times(32, "$c11|") + times(31, "$i12|"), {}},
        {"ann", "$i13|$i14|", {{"bob", "$|b|2|" + times(31, "$|c|12|") + "$|c|13|"}}},
    });
}

// The first three rows expect silence: from a player who is not the host, from a watcher, and from
// the host herself when a value is empty, malformed or does not fit the table. The last row shows
// that the table still works after them: of bob's two messages only the one that names himself is
// passed on.
TEST_P(Table, EverySenderIsCheckedForHisRole) {
    startTable(kBelote, {"bob", "cat", ""}, 32);
    addWatcher();
    play({
        {"bob", "$aeve|$b1|$c11|$k1|$o1|$q1|0|$s4|1|$u1|0|0|$v4|$w4|eve|$xwes|$|z|1|x|$|*|b|5|G|", {}},
        {"wes", "$m1|$l1|$y|R|*Awes|$n1|1 : 0|", {}},
        {"ann", "$k||$aa?b|$q2|0|$q5|0|$u9|0|0|$xbob|$s2|0|$w2|eve?|", {}},
        {"bob", "*Aann|*Abob|", {{"ann", "*|C|bob|"}, {"cat", "*|C|bob|"}}},  // once, and in his own name
    });
}

TEST_P(Table, AJoinerWaitsForTheNextDeal) {
    // The host has seat 1 and the names fill the seats after her, so bob has 2, dan has 4, and the
    // empty name leaves 3 free for cat.
    startTable(kBelote, {"bob", "", "dan"}, 32);
    addWatcher();
    // While cat waits, her seat is promised, so eve is refused, and cat's own $l1 reaches nobody.
    // She is seated with $w3, and each player hears her seat counted from his own as 1: seat 3 is
    // 2 for bob in seat 2, and 4 for dan in seat 4. The watcher hears 3, as the host counts. Only
    // then does cat's $m0 reach the others, and eve hears that no seat is left in another form, O.
    play({
        {"cat", "Oann|-|$y|", {{"ann", "$|p|cat|3|"}, {"cat", "*|J|wes|"}}},
        {"eve", "Oann|-|", {{"eve", "$|q|2|"}}},
        {"ann", "$s3|1|$t3|dan|ann|bob|", {{"cat", "$|q|1|$|a|dan|$|a|ann|$|a|bob|"}, {"wes", "$|p|cat|3|"}}},
        {"bob", "$l1|", {{"ann", "$|f|1|"}, {"dan", "$|f|1|"}, {"wes", "$|f|1|"}}},
        {"cat", "$l1|", {}},
        {"ann", "$u3|16|0|$|*|b|8|$v3|", {{"cat", "$|r|16|0|$|e|8|"}, {"wes", "$|e|8|"}}},
        {"ann", "$w3|cat|", {{"bob", "$|s|2|cat|"}, {"dan", "$|s|4|cat|"}, {"wes", "$|s|3|cat|"}}},
        {"ann", "$u1|16|0|", {{"wes", "$|r|16|0|"}}},
        {"cat", "$m0|", {{"ann", "$|d|0|"}, {"bob", "$|d|0|"}, {"dan", "$|d|0|"}, {"wes", "$|d|0|"}}},
        {"eve", "Oann|-|", {{"eve", "O|"}}},
    });
}

TEST_P(Table, AJoinerMayBeRefusedLeaveOrGetNoAnswer) {
    startTable(kBelote, {"", "", "dan"}, 32);
    user("bob");
    // When the host's yes comes after bob has left, she hears again that he is gone, and nobody is
    // seated. Dan gives up his seat and asks anew, so he waits like a stranger, though he is
    // offered the same seat 4.
    play({
        {"bob", "Oann|-|", {{"ann", "$|p|bob|2|"}}},
        {"ann", "$s2|0|", {{"bob", "$|q|0|"}}},
        {"bob", "*F|Oann|-|*F|", {{"ann", "$|p|bob|2|$|g|bob|"}, {"bob", times(2, lobbyFor("bob"))}}},
        {"ann", "$s2|1|", {{"ann", "$|g|bob|"}}},
        {"dan", "*H|Oann|-|", {{"ann", "$|g|dan|$|p|dan|4|"}, {"dan", lobbyFor("dan")}}},  // his old seat
    });
    // Nobody has answered dan, so the end of the host's time answers for her. He hears $|q|2|, as
    // when a table is full, and not the $|q|0| of a refusal; the host hears that he is gone, so
    // she need not answer any more.
    clock.advance(server::limits::kHostsAnswer);
    EXPECT_EQ(user("dan").heard(), "$|q|2|");
    EXPECT_EQ(user("ann").heard(), "$|g|dan|");
}

TEST_P(Table, NoMoveIsLostOrRepeatedForANewWatcher) {
    startTable(kBelote, {"bob", "", ""}, 32);
    const std::string arrival = "S|wes <Watch Table>|";
    // The host is asked for her state under the number 1, and an answer under 7 is ignored. Her
    // own $k1 was sent before that state, so wes is not told of it separately. Bob's $l2 is held
    // back, even from the host, until her state has come; then wes gets the state first and the
    // move after it. Sent at once, the move could be in the state as well, or in neither.
    play({
        {"wes", "Pann|-|", {{"ann", arrival + "$|u|1|"}, {"bob", arrival}, {"wes", arrival}}},
        {"ann", "$k1|", {{"bob", "$|f|1|"}}},
        {"bob", "$l2|R|", {}},
        {"ann", "$|z|7|stale|", {}},
        {"ann", "$|z|1|a?b?|", {{"ann", "$|f|2|$|h|"}, {"wes", "$|v|a?b?|$|f|2|"}}},
    });
}

// Before the start there is no state to ask for, so the arrival is only announced. The request
// $|u|1|, which comes with the arrival at a running table, is sent when the host starts.
TEST_P(Table, AWatcherWhoComesEarlyIsAskedAboutAtTheStart) {
    given("ann", "B|Belote 4 Players|-|1|");
    play({
        {"wes", "Pann|-|", {{"ann", "S|wes <Watch Table>|"}, {"wes", "S|wes <Watch Table>|"}}},
        {"ann", "F|G|", {{"ann", "$|u|1|"}}},
    });
}

TEST_P(Table, TheHeirLearnsTheSeatsBeforeHeIsHost) {
    startTable(kBelote, {"", "cat", "dan"}, 32);
    addWatcher();
    // Bob is still waiting for a seat when the host is lost, so his request has to pass to the
    // heir.
    given("bob", "Oann|-|");
    given("ann", "$s2|1|$e1|$h1|" + times(32, "$f11|"));  // and is lost in mid-deal
    // Seats are now counted from cat, who had seat 3. Bob's seat 2 becomes 4, so she is asked
    // about him with 4 and answers with $s4, although the old host had already said yes. The old
    // host's seat 1 is cat's 3: her $q3 reaches dan, who sits just before it, as 2, and wes, who
    // counts as the host does, as 3. The state is asked for under a new number, 2.
    play({
        {"ann", "D|",
         {{"cat", "$|g|ann|$|k|5|$|o|2|$|k|3|$|o|6|$|k|4|$|o|7|$|l|1|$|u|2|$|p|bob|4|"},
          {"dan", "$|g|ann|"}, {"bob", "$|g|ann|"}, {"wes", "$|g|ann|$|s|1|cat|"}}},
        {"cat", "$|z|2|state|$s4|1|", {{"wes", "$|v|state|$|p|bob|4|"}, {"bob", "$|q|1|"}}},
        {"cat", "$q3|1|", {{"dan", "$|n|1|2|"}, {"wes", "$|n|1|3|"}}},
        {"dan", "R|", {{"cat", "$|h|"}}},
    });
}

TEST_P(Table, AnHeirWhoIsReadyIsAppointedOnlyWhenEveryoneIs) {
    startTable(kBelote, {"bob", "cat", ""}, 32);
    given("bob", "R|");
    // Bob's own R is in before the host is lost, but it does not make him host by itself. The
    // lines that hand him the table come only with cat's R.
    play({
        {"ann", "D|", {{"bob", "$|g|ann|"}, {"cat", "$|g|ann|"}}},
        {"cat", "R|", {{"bob", "$|k|5|$|o|5|$|k|3|$|o|6|$|k|4|$|o|7|$|l|1|"}}},
    });
}

// Bob has only asked for a seat, so he cannot inherit, and neither can the watcher. Both halves
// end with bob in the lobby and told that there is no connection: first at a running table, then
// at one that has not started.
TEST_P(Table, WithoutAnHeirTheTableCloses) {
    startTable(kBelote, {"", "", ""}, 32);
    addWatcher();
    given("bob", "Oann|-|");
    play({{"ann", "*F|",
           {{"ann", lobbyFor("ann")}, {"wes", "$|g|ann|$|t|"}, {"bob", "S|wes <Logout>|" + lobbyFor("bob") + noPlayers}}}});
    given("ann", "B|Belote 4 Players|-|1|");
    given("bob", "Oann|-|");
    play({{"ann", "*F|", {{"ann", lobbyFor("ann")}, {"bob", lobbyFor("bob") + noPlayers}}}});
}

TEST_P(Table, ChatIsSignedAndOnlyPlayersModerateWatchers) {
    startTable(kBelote, {"bob", "", ""}, 32);
    addWatcher();
    // A chat line counts only if it opens with the sender's own name and does not look like a
    // notice of the server, such as the one for an arriving watcher. A command still goes out as
    // chat when it has no effect, as when a watcher sends it or when it is aimed at a player. With
    // chat off, wes's hello is dropped; the kick gives him his chat back as he leaves, and the
    // move after it no longer reaches him.
    play({
        {"wes", "Kann : forged|Kwes : x <Watch Table>|Kwes : $G|*|G|wes|", {}},
        {"wes", "Kwes : (kick) wes|", {{"ann", "S|wes : (kick) wes|"}, {"bob", "S|wes : (kick) wes|"}}},
        {"bob", "Kbob : (kick) ann|", {{"ann", "S|bob : (kick) ann|"}, {"wes", "S|bob : (kick) ann|"}}},
        {"bob", "*|G|wes|", {{"wes", "*|K|bob|ann|"}}},
        {"bob", "Kbob : (chatoff) wes|", {{"ann", "S|bob : (chatoff) wes|"}, {"wes", "S|bob : (chatoff) wes|*|M|0|"}}},
        {"wes", "Kwes : hello?|", {}},
        {"bob", "Kbob : (kick) wes|",
         {{"ann", "S|bob : (kick) wes|S|wes <Logout>|"}, {"bob", "S|wes <Logout>|"},
          {"wes", "S|bob : (kick) wes|*|I|*|M|1|"}}},
        {"ann", "$k1|", {{"bob", "$|f|1|"}}},
    });
}
// clang-format on

TEST_P(Table, RatingsMoveOnlyWhenTheReportsAgree) {
    // The rows build on each other, and both players start at 35. The first match takes one point
    // from bob for ann, giving 36 and 34. The next three change nothing, because the reports
    // contradict each other or one is missing. In the last the lower rated bob wins and two points
    // move: 34 and 36.
    const struct {
        const char *ann, *bob, *ratings;
    } matches[] = {
        {"$n1|160 : 90|", "$n0|90 : 160|", "X|36|ann|X|34|bob|"},
        {"$n1|160 : 90|", "$n1|160 : 90|", "X|36|ann|X|34|bob|"},  // each says that he won
        {"$n0|160 : 90|", "$n1|90 : 160|", "X|36|ann|X|34|bob|"},  // the result is not that of the totals
        {"$n1|160 : 90|", "", "X|36|ann|X|34|bob|"},
        {"$n0|90 : 160|", "$n1|160 : 90|", "X|34|ann|X|36|bob|"},  // an upset counts double
    };
    startTable(kBelote, {"bob", "", ""}, 32);
    for (const auto& match : matches) {
        // Both reports are sent twice, and the second pair must not count: rated again, the first
        // row would end at 37 and 33.
        for (int repeat = 0; repeat < 2; ++repeat) {
            given("ann", match.ann);
            given("bob", match.bob);
        }
        EXPECT_EQ(user("bob").ask("Zann|Zbob|"), match.ratings) << match.ann << match.bob;
        given("ann", "$b1|" + times(32, "$c11|"));
    }
    EXPECT_EQ(user("bob").ask("*F|"), lobbyFor("bob", 36));
    EXPECT_THAT(user("bob").ask("E|Ludo|"), testing::EndsWith("X|35|bob|")) << "each game has its own";
}

// The id decides whether a match is new. Trying "first" again succeeds and leaves 36 and 34, while
// "second", with the same players and ranks, moves ann on to 37.
TEST_P(Table, AMatchIsRatedOnceHoweverOftenItIsTried) {
    user("ann");
    user("bob");
    const server::EndedMatch match{"first", kBelote, {{"ann", 1}, {"bob", 2}}};
    EXPECT_TRUE(rate(match));
    EXPECT_TRUE(rate(match)) << "as after a commit whose answer was lost";
    EXPECT_EQ(ratingOf("ann", kBelote), 36);
    EXPECT_EQ(ratingOf("bob", kBelote), 34);
    EXPECT_TRUE(rate({"second", kBelote, {{"ann", 1}, {"bob", 2}}}));
    EXPECT_EQ(ratingOf("ann", kBelote), 37);
}

TEST_P(Table, ALookupHasEveryRatingOfItsAccountAndOnlyOfThatName) {
    user("ann");
    user("bob");
    user("cid");
    ASSERT_TRUE(rate({"first", kBelote, {{"ann", 1}, {"bob", 2}}}));
    ASSERT_TRUE(rate({"second", "Ludo", {{"bob", 1}, {"ann", 2}}}));
    // An account without matches has an empty map, not the starting value 35, while a name without
    // an account has no map at all.
    const struct {
        const char* name;
        std::optional<std::map<QString, int>> ratings;  ///< None where there is no account.
    } lookups[] = {
        {"ann", std::map<QString, int>{{kBelote, 36}, {"Ludo", 34}}},
        {"bob", std::map<QString, int>{{kBelote, 34}, {"Ludo", 36}}},
        {"cid", std::map<QString, int>{}},
        {"ANN", std::nullopt},  // a name is taken whatever its case, but found only as it is
    };
    for (const auto& expected : lookups) {
        const server::Lookup found = lookUp(expected.name);
        // The store has answered even where no account exists; only a failed lookup would be
        // unanswered.
        EXPECT_TRUE(found.answered) << expected.name;
        EXPECT_EQ(found.account ? std::optional(found.account->ratings) : std::nullopt, expected.ratings)
            << expected.name;
        if (found.account) {
            EXPECT_EQ(found.account->name.toStdString(), expected.name);
        }
    }
}

VELMORA_OVER_EVERY_TRANSPORT_AND_STORE(Table);

// The old file has no table for matches already rated, so the store must add one for the second
// try to be recognised. Ann goes from 50 to 51; bob has no row, so he starts at 35 and drops to
// 34. Neither has a row in accounts.
TEST(Ratings, AFileOfAnOlderServerKeepsTheMatchesThatItRates) {
    QTemporaryDir folder;
    const QString path = folder.filePath("accounts.sqlite");
    {
        // Qt wants every handle on a connection gone before removeDatabase, hence the block around
        // this one.
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older");
        older.setDatabaseName(path);
        ASSERT_TRUE(older.open());
        for (const char* sql :
             {"CREATE TABLE accounts (name TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT NOT NULL,"
              " first_name TEXT, last_name TEXT, email TEXT, country TEXT, language TEXT, version TEXT)",
              "CREATE TABLE ratings (name TEXT NOT NULL, game TEXT NOT NULL, rating INTEGER NOT NULL,"
              " PRIMARY KEY (name, game))",
              "INSERT INTO ratings VALUES ('ann', 'Ludo', 50)"}) {
            ASSERT_TRUE(QSqlQuery(older).exec(sql)) << sql;
        }
        older.close();
    }
    QSqlDatabase::removeDatabase("older");

    // A store that answers at once.
    server::SqliteAccountStore store(path);
    const server::EndedMatch match{"first", "Ludo", {{"ann", 1}, {"bob", 2}}};
    std::vector<std::optional<server::AccountStore::Ratings>> answers;
    for (int i = 0; i < 2; ++i)
        server::rateMatch(store, match, [&](const auto& ratings) { answers.push_back(ratings); });
    ASSERT_EQ(answers.size(), 2U);
    const server::AccountStore::Ratings after{{"ann", 51}, {"bob", 34}};
    EXPECT_EQ(answers[0], after);
    EXPECT_EQ(answers[1], after) << "rated before, and told as the ratings are";
}

/// The folder of the matches that wait to be rated, as servers leave it behind, and a server that starts on it.
class KeptMatches : public testing::Test {
protected:
    // The file name and the id are given separately, so a test can lay down a file under the name
    // of a half-written one. A failed ASSERT leaves only this helper, not the test that called it.
    void write(const QString& name, const QString& id) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"id": ")" + id.toUtf8() +
                   R"(", "game": "Ludo", "standings": [{"name": "ann", "rank": 1}, {"name": "bob", "rank": 2}]})");
    }

    // Sorted by name, which is by age here, since the names begin with a number padded with zeros.
    // Hidden files are listed too, so that no leftover is missed.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Builds the queue, which takes up the folder as it is constructed, so the files have to be
    // written before this call.
    void start(std::size_t bound = server::kMatchesKeptUnrated) {
        queue.emplace(
            store, folder.path(), [this](const QString& line) { log << line; }, server::RatingQueue::Rated(), bound);
    }

    // The database has a folder of its own, so that files() lists nothing but matches.
    QTemporaryDir scratch;
    QTemporaryDir folder;
    server::SqliteAccountStore store{scratch.filePath("accounts.sqlite")};
    QStringList log;
    // Declared last and so destroyed first, while the store, the folder and the log that it uses
    // still exist.
    std::optional<server::RatingQueue> queue;
};

TEST_F(KeptMatches, AStartRemovesWhatAKillLeftHalfWrittenButNotWhatAnotherServerWritesNow) {
    write("000000000001-old.json.aBcDeF", "old");
    write("000000000002-new.json.GhIjKl", "new");
    QFile old(folder.filePath("000000000001-old.json.aBcDeF"));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // The age decides: an hour without a change marks a leftover, while the other file, just
    // written, may still be in another server's hands. Qt sets the time only on an open file.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    old.close();
    start();
    EXPECT_EQ(files(), QStringList{"000000000002-new.json.GhIjKl"});
}

TEST_F(KeptMatches, AFolderThatServersFilledBeyondTheBoundIsCutToItOldestFirst) {
    // Seven files against a bound of 5 cost the two oldest, m1 and m2. The match added afterwards
    // makes six, so m3 goes as well.
    for (int i = 1; i <= 7; ++i) write(QString("%1-m%2.json").arg(i, 12, 10, QChar('0')).arg(i), QString("m%1").arg(i));
    start(5);
    EXPECT_EQ(files().size(), 5);
    EXPECT_EQ(files().value(0), "000000000003-m3.json");
    queue->add("Ludo", {{"ann", 1}, {"bob", 2}});  // after those that wait
    EXPECT_EQ(files().size(), 5);
    EXPECT_EQ(files().value(0), "000000000004-m4.json");
}

TEST_F(KeptMatches, TheStopTellsWhichMatchesAreKeptAndWhichAreLost) {
    write("000000000001-m1.json", "m1");
    start();
    ASSERT_TRUE(folder.remove());
    QFile(folder.path()).open(QIODevice::WriteOnly);  // where the folder was, so that nothing can be written there
    queue->add("Ludo", {{"cat", 1}, {"dan", 2}});
    // The destructor writes the lines checked below. The match read at the start counts as kept,
    // so its line ends after the names; the one added once the folder was gone is reported as
    // lost.
    queue.reset();
    EXPECT_THAT(log.join('\n').toStdString(),
                testing::AllOf(testing::HasSubstr("Not yet rated: a match of Ludo between ann, bob\n"),
                               testing::HasSubstr(", but for 1 that could not be written there and are lost"),
                               testing::HasSubstr("Not yet rated: a match of Ludo between cat, dan, lost")));
    QFile::remove(folder.path());
}

TEST(Ratings, AMatchWhoseRatingIsUnderWayAsTheServerStopsIsKeptAndNamed) {
    QTemporaryDir scratch;
    QTemporaryDir folder;
    StoreAnswers answers;
    QStringList log;
    {
        server::SqliteAccountStore store(scratch.filePath("accounts.sqlite"), answers.post());
        server::RatingQueue queue(store, folder.path(), [&log](const QString& line) { log << line; }, {});
        // The store's answer is held in answers, which nobody runs, so the rating stays under way
        // until the block ends. The queue is then destroyed before its store, and it is the
        // queue's end that puts the match into the folder.
        queue.add("Ludo", {{"ann", 1}, {"bob", 2}});
        EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), testing::IsEmpty()) << "tried at once";
    }
    EXPECT_EQ(QDir(folder.path()).entryList({"*.json"}, QDir::Files).size(), 1)
        << "for the next start, where it counts as rated if it was written after all";
    EXPECT_THAT(log.join('\n').toStdString(), testing::HasSubstr("Not yet rated: a match of Ludo between ann, bob"));
}

}  // namespace
}  // namespace velmora::test
