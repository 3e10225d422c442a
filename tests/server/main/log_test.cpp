#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <csignal>
#include <memory>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/rig/peer.h"
#include "server/rig/scratch_database.h"

extern char** environ;

namespace velmora::test {
namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using Steady = std::chrono::steady_clock;

const QRegularExpression kStamped(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d \S)");

/// Long enough for a stop that ends at all, however busy the machine; the server's own bounds are seconds.
constexpr std::chrono::seconds kStopsAtAll{300};

/// The real program, its log a pipe whose far end the test holds, as `velmora-server | tee server.log` has.
class Piped {
public:
    explicit Piped(const QString& database) {
        EXPECT_EQ(pipe2(ends_, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends_[1], STDOUT_FILENO);
        const std::string program = SERVER_PROGRAM, file = database.toStdString();
        std::vector<std::string> arguments{program, "--port", "0", "--web-port", "0", "--database", file};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(std::exchange(ends_[1], -1));
        const QString listening = readLine();
        port = listening.section(' ', -1).toUShort();
        EXPECT_TRUE(listening.contains("Listening on 127.0.0.1 port ")) << listening.toStdString();
        readLine();
    }
    Piped(const Piped&) = delete;
    Piped& operator=(const Piped&) = delete;
    ~Piped() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        stopReading();
    }

    /// The next line of the log, or "" if none comes within 10 seconds.
    QString readLine() {
        std::string line;
        char character = 0;
        pollfd wait{.fd = ends_[0], .events = POLLIN, .revents = 0};
        while (poll(&wait, 1, 10'000) > 0 && read(ends_[0], &character, 1) == 1 && character != '\n') {
            line += character;
        }
        return QString::fromStdString(line);
    }

    /// As the smallest pipe that the kernel makes, which a few lines fill.
    void shrink() const { EXPECT_GT(fcntl(ends_[0], F_SETPIPE_SZ, 4096), 0); }

    /// The reader goes away, as tee does when it is ended.
    void stopReading() {
        if (ends_[0] >= 0) close(std::exchange(ends_[0], -1));
    }

    /// Sends SIGTERM, and gives how the program ended, or nothing if it has not within `within`.
    std::optional<int> stop(std::chrono::seconds within = kStopsAtAll) {
        ::kill(pid_, SIGTERM);
        const auto until = Steady::now() + within;
        int status = 0;
        while (Steady::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return status;
            }
            usleep(10'000);
        }
        return std::nullopt;
    }

    quint16 port = 0;

private:
    int ends_[2] = {-1, -1};
    pid_t pid_ = 0;
};

/// A client from an address of its own on the loopback network, which says a line for the log.
void strangerSays(asio::io_context& loop, quint16 port, int address, const std::string& line) {
    Tcp::socket socket(loop);
    socket.open(Tcp::v4());
    socket.bind({asio::ip::make_address_v4(QString("127.0.0.%1").arg(address).toStdString()), 0});
    socket.connect({asio::ip::address_v4::loopback(), port});
    asio::write(socket, asio::buffer("Y|" + line + "|"));
}

class Log : public testing::Test {
protected:
    /// Starts the program with its log read by the test, and gives its game port.
    quint16 start(const QStringList& more = {}, const QString& database = {}) {
        process.start(SERVER_PROGRAM, QStringList{"--port", "0", "--web-port", "0", "--database",
                                                  database.isEmpty() ? folder.filePath("accounts") : database} +
                                          more);
        for (;;) {
            EXPECT_TRUE(waitUntil(loop, [this] { return process.canReadLine(); }));
            const QString line = QString(process.readLine()).trimmed();
            if (line.isEmpty() || line.contains("Listening on 127.0.0.1 port "))
                return line.section(' ', -1).toUShort();
            before << line;
        }
    }

    /// Stops it, and gives all that it logged.
    QStringList stop() {
        process.terminate();
        EXPECT_TRUE(process.waitForFinished(20'000));
        EXPECT_EQ(process.exitCode(), 0);
        return before + QString(process.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    asio::io_context loop;
    QTemporaryDir folder;
    QProcess process;
    QStringList before;  ///< What it logged before it listened.
};

TEST_F(Log, AReaderThatGoesAwayCostsTheLinesAndTheServerServesOn) {
    Piped server(folder.filePath("accounts"));
    ASSERT_EQ(Peer(loop, server.port).ask(registration("ann")), "M|0|");
    server.stopReading();
    EXPECT_EQ(Peer(loop, server.port).ask(login("ann", "wrong")), "B|");
    EXPECT_EQ(Peer(loop, server.port).ask(login("nobody")), "B|");
    Peer ann(loop, server.port);
    EXPECT_EQ(ann.ask(login("ann")), "A|X|35|ann|N|1|Y|1|");
    EXPECT_EQ(ann.ask("J|1|"), "H|1|");
    ann.leave();

    const auto ended = server.stop();
    ASSERT_TRUE(ended.has_value()) << "it stopped";
    EXPECT_TRUE(WIFEXITED(*ended)) << "ended by signal " << WTERMSIG(*ended);
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
}

TEST_F(Log, AReaderThatStallsHoldsUpNoPlayer) {
    Piped server(folder.filePath("accounts"));
    server.shrink();
    ASSERT_EQ(Peer(loop, server.port).ask(registration("ann")), "M|0|");
    Peer ann(loop, server.port);
    ASSERT_EQ(ann.ask(login("ann")), "A|X|35|ann|N|1|Y|1|");

    // Strangers from 200 addresses, each with a long line: far more than the pipe holds, which nobody reads from here
    // on. A loop that waited for the log would answer no ping, and a stop that did would never end.
    for (int address = 2; address < 202; ++address) strangerSays(loop, server.port, address, std::string(300, 'x'));
    for (int ping = 0; ping < 5; ++ping) {
        EXPECT_EQ(ann.ask("J|" + std::to_string(ping) + "|"), "H|" + std::to_string(ping) + "|");
    }
    ann.leave();

    const auto ended = server.stop();
    ASSERT_TRUE(ended.has_value()) << "a log that takes nothing holds up no stop";
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
}

TEST_F(Log, StrangersWhoReconnectToSayLinesAreSummedAndTheSumsAddUp) {
    const quint16 port = start();
    constexpr int kCrowd = 90, kBatch = 100;
    std::string batch;
    for (int i = 0; i < kBatch; ++i) batch += "Y|" + std::to_string(i) + " more of the same|";
    int sent = 0;
    const auto until = Steady::now() + std::chrono::seconds(3);
    while (Steady::now() < until) {
        std::vector<std::unique_ptr<Peer>> crowd;
        for (int i = 0; i < kCrowd; ++i) crowd.push_back(std::make_unique<Peer>(loop, port));
        for (auto& stranger : crowd) stranger->write(batch);
        for (auto& stranger : crowd) {
            ASSERT_EQ(stranger->heard(), "") << "each line taken";
            sent += kBatch;
        }
    }

    const QStringList lines = stop();
    qsizetype size = 0;
    int logged = 0;
    for (const QString& line : lines) {
        size += line.size() + 1;
        static const QRegularExpression kSum(R"(^\S+ 127\.0\.0\.1 said (\d+) more times? in \d+ s$)");
        if (const auto sum = kSum.match(line); sum.hasMatch()) {
            logged += sum.captured(1).toInt();
        } else if (line.contains(" 127.0.0.1 says ")) {
            ++logged;
        }
    }
    EXPECT_GT(sent, 10'000);
    EXPECT_EQ(logged, sent);
    EXPECT_LT(size, 4096) << lines.mid(0, 20).join('\n').toStdString();
}

TEST_F(Log, OutsideTextIsCleanedInEveryLine) {
    const QString unrated = folder.filePath("unrated");
    ASSERT_TRUE(QDir().mkpath(unrated));
    const QString forged = QString("x\n2026-01-01T00:00:00 127.0.0.9 logged in") + QChar(0x202E) + QChar(0xFEFF);
    {
        QFile file(QDir(unrated).filePath(forged + ".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a match");
    }
    const quint16 port = start({"--unrated", unrated});
    const std::string text =
        QString("a" + QString(QChar(0x202E)) + "b\nc" + QChar(0xFEFF) + "d" + QChar(0x2066)).toStdString();
    Peer(loop, port).ask("Y|" + text + "|");
    Peer(loop, port).ask(login(text));
    ASSERT_EQ(Peer(loop, port).ask(registration("ann")), "M|0|");
    Peer ann(loop, port);
    ASSERT_EQ(ann.ask(login("ann")), "A|X|35|ann|N|1|Y|1|");
    ann.ask("Y|" + text + "|");
    ann.leave();

    const QStringList lines = stop();
    for (const QString& line : lines) EXPECT_TRUE(kStamped.match(line).hasMatch()) << line.toStdString();
    const QString shown = "a?b?c?d?";
    for (const QString& expected : {
             "Left " + QDir(unrated).filePath("x?2026-01-01T00:00:00 127.0.0.9 logged in??.json") +
                 " alone, which holds no match to be rated",
             "127.0.0.1 says " + shown,
             "127.0.0.1 failed to log in as " + shown + ": no such user",
             "ann@127.0.0.1 says " + shown,
         }) {
        EXPECT_EQ(lines.filter(QRegularExpression("^\\S+ " + QRegularExpression::escape(expected) + "$")).size(), 1)
            << expected.toStdString() << " in\n"
            << lines.join('\n').toStdString();
    }
}

TEST_F(Log, WhatQtSaysIsInTheLogStampedAndNothingIsOnStandardError) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt tells how it finds its database drivers.
    environment.insert("QT_DEBUG_PLUGINS", "1");
    process.setProcessEnvironment(environment);
    process.start(SERVER_PROGRAM, {"--port", "0", "--web-port", "0", "--database", folder.filePath("accounts")});
    ASSERT_TRUE(waitUntil(loop, [this] { return QString(process.peek(1 << 20)).contains("web port"); }));
    const QStringList lines = stop();
    EXPECT_EQ(QString(process.readAllStandardError()).toStdString(), "");
    EXPECT_FALSE(lines.filter(QRegularExpression("^\\S+ Qt says: .*sqldrivers")).isEmpty())
        << lines.join('\n').toStdString();
    for (const QString& line : lines) EXPECT_TRUE(kStamped.match(line).hasMatch()) << line.toStdString();
}

/// Runs a statement on the database at `address`, as its administrator would.
void administer(const QString& address, const QString& sql) {
    const QUrl url(address);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QPSQL", "administrator");
        database.setHostName(url.host());
        database.setPort(url.port());
        database.setUserName(url.userName());
        database.setDatabaseName(url.path().mid(1));
        ASSERT_TRUE(database.open()) << database.lastError().text().toStdString();
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("administrator");
}

TEST_F(Log, WhatPostgreSqlsDriverSaysOfAFailedStatementIsOneStampedLine) {
    if (ScratchDatabase::server().isEmpty()) GTEST_SKIP() << "VELMORA_TEST_POSTGRES gives no database server";
    const ScratchDatabase database;
    const quint16 port = start({}, database.address());
    // A column that a newer server added, which this one does not fill: its new accounts fail.
    administer(database.address(), "ALTER TABLE accounts ADD COLUMN added text NOT NULL");
    EXPECT_EQ(Peer(loop, port).ask(registration("eve")), "M|2|");

    const QStringList lines = stop();
    EXPECT_EQ(QString(process.readAllStandardError()).toStdString(), "");
    for (const QString& line : lines) EXPECT_TRUE(kStamped.match(line).hasMatch()) << line.toStdString();
    // Qt's driver warns as it frees the statement of the transaction that failed; that warning was on standard error.
    const QStringList warned = lines.filter("Unable to free statement");
    ASSERT_EQ(warned.size(), 1) << lines.join('\n').toStdString();
    EXPECT_THAT(warned[0].section(' ', 1).toStdString(), testing::StartsWith("Qt warns: Unable to free statement: "));
}

}  // namespace
}  // namespace velmora::test
