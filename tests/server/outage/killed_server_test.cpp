#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "ludo_match.h"
#include "server/rig/peer.h"
#include "server/rig/scratch_database.h"

namespace velmora::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// velmora-server on a database that the test takes away and gives back, with its matches to be rated in a folder.
class KilledServer : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("VELMORA_TEST_POSTGRES_CONTROL").isEmpty()) {
            GTEST_SKIP() << "VELMORA_TEST_POSTGRES_CONTROL gives no database server that a test may stop";
        }
        scratch.emplace();
    }

    void TearDown() override {
        if (process.state() != QProcess::NotRunning) stop();
    }

    quint16 start() {
        process.start(SERVER_PROGRAM,
                      {"--port", "0", "--web-port", "0", "--database", scratch->address(), "--unrated", unrated()});
        EXPECT_TRUE(waitUntil(loop, [this] { return process.canReadLine(); }));
        // The lines of its log before it listens, such as those of the matches that it has taken up.
        QString line;
        while (!line.contains("Listening on 127.0.0.1 port ")) {
            if (!process.canReadLine() && !waitUntil(loop, [this] { return process.canReadLine(); })) return 0;
            line = process.readLine().trimmed();
            said += line + '\n';
        }
        return line.section(' ', -1).toUShort();
    }

    /// Stops it as an operator does, and gives what it logged.
    QString stop() {
        process.terminate();
        waitUntil(loop, [this] { return process.state() == QProcess::NotRunning; });
        return said + process.readAll();
    }

    void kill() {
        process.kill();
        process.waitForFinished();
    }

    QString unrated() const { return folder.filePath("unrated"); }
    QStringList kept() const { return QDir(unrated()).entryList({"*.json"}, QDir::Files); }

    /// ann and bob play a Ludo match to its end, which comes while the database is stopped: it is kept to be rated.
    void endAMatchWhileTheDatabaseIsStopped(Peer& ann, Peer& bob) {
        toTheEndOfALudoMatch(ann, bob);
        database("stop");
        bob.ask("$n3|");
        ASSERT_EQ(kept().size(), 1) << "kept as the match ended";
    }

    /// Both ratings in Ludo, as a user of this server is told them.
    std::string ratings(quint16 port) { return Peer(loop, port).ask(login("ann") + "E|Ludo|Zann|Zbob|"); }

    boost::asio::io_context loop;
    QTemporaryDir folder;
    std::optional<ScratchDatabase> scratch;
    QProcess process;
    QString said;
};

TEST_F(KilledServer, AMatchThatEndsInAnOutageIsRatedOnceAfterAKillWhoeverTriesAgain) {
    quint16 port = start();
    for (const char* name : {"ann", "bob"}) EXPECT_EQ(Peer(loop, port).ask(registration(name)), "M|0|");
    Peer ann(loop, port), bob(loop, port);
    ASSERT_NO_FATAL_FAILURE(endAMatchWhileTheDatabaseIsStopped(ann, bob));
    kill();
    // As if a server had rated it and then been killed before it could forget it.
    const QString file = QDir(unrated()).filePath(kept()[0]);
    QFile::copy(file, folder.filePath("copy"));

    database("start");
    port = start();
    EXPECT_THAT(said.toStdString(), HasSubstr("Matches that ended before this start and wait to be rated: 1, from "));
    said.clear();
    EXPECT_TRUE(waitUntil(loop, [this] { return kept().isEmpty(); }));
    EXPECT_THAT(ratings(port), HasSubstr("X|36|ann|X|34|bob|"));
    stop();

    QFile::copy(folder.filePath("copy"), file);
    port = start();
    EXPECT_TRUE(waitUntil(loop, [this] { return kept().isEmpty(); }));
    EXPECT_THAT(ratings(port), HasSubstr("X|36|ann|X|34|bob|")) << "rated before, and not again";
}

// What ends after the game's loop says so in the log as it ends, and `Stopped` comes after all of it.
TEST_F(KilledServer, TheStopLogsTheMatchesThatAreNotYetRatedAndThenThatItStopped) {
    const quint16 port = start();
    for (const char* name : {"ann", "bob"}) EXPECT_EQ(Peer(loop, port).ask(registration(name)), "M|0|");
    Peer ann(loop, port), bob(loop, port);
    ASSERT_NO_FATAL_FAILURE(endAMatchWhileTheDatabaseIsStopped(ann, bob));
    ann.leave();
    bob.leave();
    const QStringList log = stop().split('\n', Qt::SkipEmptyParts);
    database("start");
    ASSERT_GE(log.size(), 3);
    EXPECT_THAT(log[log.size() - 3].toStdString(),
                HasSubstr(" Matches that ended and are not yet rated: 1, kept in " + unrated().toStdString()));
    EXPECT_THAT(log[log.size() - 2].toStdString(),
                testing::EndsWith(" Not yet rated: a match of Ludo between ann, bob"));
    EXPECT_THAT(log.back().toStdString(), testing::EndsWith(" Stopped"));
}

TEST_F(KilledServer, WhatTheDatabaseSaysIsALineOfItsLogInItsForm) {
    start();
    database("crash");
    EXPECT_TRUE(waitUntil(loop, [this] {
        said += process.readAll();
        return said.contains("The connection to the database is lost");
    })) << said.toStdString();
    database("start");
    const QString log = stop();
    EXPECT_THAT(log.toStdString(), HasSubstr(" The database says: WARNING, SQLSTATE 57P01 (admin_shutdown)\n"));
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    static const QRegularExpression kStamped(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d \S)");
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(kStamped.match(line).hasMatch()) << line.toStdString();
    }
}

}  // namespace
}  // namespace velmora::test
