// Starts velmora-server on loopback, fills it with playing tables, and measures how it relays their moves: alone, and
// then beside a crowd of idle connections. Or measures what the server gives back after bursts of logins.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <stdexcept>
#include <thread>

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "server/accounts/account_store.h"
#include "server/accounts/limits.h"
#include "server/accounts/password_hasher.h"
#include "server/accounts/postgres_account_store.h"
#include "server/accounts/sqlite_account_store.h"
#include "server_load/database_stall.h"
#include "server_load/download_crowd.h"
#include "server_load/idle_crowd.h"
#include "server_load/load_table.h"

namespace velmora::load {
namespace {

constexpr double kLongestRelayMs = 5;
/// What idle connections or downloads may cost the tables.
constexpr double kSlowdownByCrowd = 1.5;

constexpr double kMostMemoryMb = 400;
/// What an idle connection may cost over TLS beyond a plain one: about OpenSSL's own state of an open connection.
constexpr double kMostKbBeyondPlain = 20;
constexpr double kGrowthOverBursts = 1.3;

/// Only so many accounts get a real hash: enough to see that its memory is given back, without waiting for minutes.
constexpr int kFullyHashedAccounts = 20;

/// The server looks at its free memory every two seconds.
constexpr auto kTimeToGiveBack = std::chrono::seconds(3);

struct Options {
    int tables = 500;
    int seconds = 20;
    int idle = 0;
    int bursts = 0;
    int burstSize = 5000;
    int downloads = 0;
    int downloadMb = 10;
    bool reconnect = false;  ///< Each download on a connection of its own.
    bool tls = false;
    bool handshakes = false;    ///< Then beside clients that make TLS handshakes.
    int idleUsers = 0;          ///< Instead, this many users who only wait, plainly and then over TLS.
    bool idleOnTheWeb = false;  ///< Those users come to the web port, as browsers do.
    std::optional<int> tlsThreads;
    std::optional<QString> core;  ///< Processors, as taskset takes them.
    QString database;             ///< A postgresql:// address; else a SQLite file of the tool's own.
    int stall = 0;                ///< Seconds for which the database is held, in a phase of its own.
    int relayDelayMs = 0;         ///< Each way, between the server and PostgreSQL.
    int silence = 0;              ///< Seconds for which that relay falls silent, in a phase of its own.
    bool logins = false;          ///< Those who come meanwhile log in rather than register.
    int arrivals = 10;            ///< Of them, each second.
};

/// Beside a database that is held, or a relay that falls silent, the tables may take no longer than this.
constexpr double kLongestRelayInStallMs = 20;
/// Once it answers again, one who comes is answered within this.
constexpr double kLongestAnswerAfterStallMs = 2000;
/// Users for those who log in while the database is held or silent, after the tables' and the idle ones.
constexpr int kSpareUsers = 1000;
/// What a relay to the database may cost the tables.
constexpr double kSlowdownByRelay = 1.5;

/// The file that the downloads take, in the folder that the server serves.
constexpr const char* kDownloaded = "download.bin";

/// What the handshakes are measured with: as many clients at once, each making one after another.
constexpr int kHandshakingThreads = 4;

/// A certificate of the tool's own, signed by itself: the clients check nothing.
void makeCertificate(const QTemporaryDir& folder) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder.path());
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-keyout", "key.pem", "-out", "certificate.pem", "-days", "2", "-subj", "/CN=localhost"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        throw std::runtime_error("openssl could not make a certificate: " +
                                 openssl.readAllStandardError().toStdString());
    }
}

/// On a file system in memory where there is one: every new account is written through to the disk otherwise.
QString temporaryFolder() {
    return QFile::exists("/dev/shm") ? "/dev/shm/velmora-server-load-XXXXXX" : QString();
}

void createAccounts(const QString& database, int count) {
    using Hasher = server::PasswordHasher;
    const QByteArray full = Hasher::hashNow(kPassword, Hasher::Effort::Full);
    const QByteArray trivial = Hasher::hashNow(kPassword, Hasher::Effort::TrivialForTests);
    // Answers at once; on a database that an earlier run filled, the names are taken already.
    std::unique_ptr<server::AccountStore> opened = server::PostgresAccountStore::isAddress(database)
                                                       ? server::openAccountStore(database, {})
                                                       : std::make_unique<server::SqliteAccountStore>(database);
    server::AccountStore& store = *opened;
    for (int i = 0; i < count; ++i) {
        store.create(
            {.name = QString::fromStdString(userName(i)), .passwordHash = i < kFullyHashedAccounts ? full : trivial},
            {});
    }
}

/// Every connection takes a descriptor in this process and one in the server, which inherits this limit. Raising
/// the hard limit takes a privileged user.
void allowConnections(int connections) {
    constexpr rlim_t kOtherFiles = 100;
    const rlim_t wanted = static_cast<rlim_t>(connections) + kOtherFiles;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_max < wanted) {
        rlimit raised{.rlim_cur = wanted, .rlim_max = wanted};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) return;
        throw std::runtime_error(std::to_string(connections) + " connections need " + std::to_string(wanted) +
                                 " open files, over the hard limit of " + std::to_string(limit.rlim_max) +
                                 ", which only a privileged user may raise");
    }
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

class Server {
public:
    /// With `web`, the server also serves the files of that folder; with `tls`, it takes TLS with a certificate of
    /// its own.
    Server(const QTemporaryDir& folder, const std::optional<QString>& core, const QString& web = {}, bool tls = false,
           std::optional<int> tlsThreads = {}, const QString& database = {}) {
        QFile log(folder.filePath("log"));
        process_.setStandardOutputFile(log.fileName());
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString program = QCoreApplication::applicationDirPath() + "/velmora-server";
        QStringList arguments{"--port",     "0",
                              "--web-port", "0",
                              "--database", database.isEmpty() ? folder.filePath("accounts") : database,
                              "--unrated",  folder.filePath("unrated")};
        if (!web.isEmpty()) arguments << "--web" << web;
        if (tls) {
            makeCertificate(folder);
            arguments << "--tls-cert" << folder.filePath("certificate.pem") << "--tls-key"
                      << folder.filePath("key.pem");
            if (tlsThreads) arguments << "--tls-threads" << QString::number(*tlsThreads);
        }
        if (core) {
            process_.start("taskset", QStringList{"-c", *core, program} + arguments);
        } else {
            process_.start(program, arguments);
        }
        for (int tries = 0; log.size() == 0 && tries < 100; ++tries) process_.waitForFinished(100);
        if (log.size() == 0 || !log.open(QIODevice::ReadOnly)) throw std::runtime_error("the server did not start");
        port_ = log.readLine().trimmed().split(' ').last().toUShort();
        while (!log.canReadLine() && process_.state() == QProcess::Running) process_.waitForFinished(10);
        webPort_ = log.readLine().trimmed().split(' ').last().toUShort();
    }

    ~Server() {
        process_.terminate();
        process_.waitForFinished();
    }

    quint16 port() const { return port_; }
    quint16 webPort() const { return webPort_; }

    double memoryMb(const char* field) const {
        QFile status(QString("/proc/%1/status").arg(process_.processId()));
        if (!status.open(QIODevice::ReadOnly)) throw std::runtime_error("the server has gone");
        return QString(status.readAll()).section(field, 1).section("kB", 0, 0).toDouble() / 1024;
    }

    /// Seconds of processor time, in and out of the kernel.
    double processorSeconds() const { return secondsIn(QString("/proc/%1/stat").arg(process_.processId())); }

    /// The same, of the game's thread alone, of the TLS threads of the sessions, or of the one of handshakes.
    struct Threads {
        double game = 0;
        double tls = 0;
        double handshakes = 0;
        double allTls() const { return tls + handshakes; }
    };
    Threads threadSeconds() const {
        Threads seconds;
        const QString tasks = QString("/proc/%1/task").arg(process_.processId());
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks + "/" + task + "/comm");
            if (!name.open(QIODevice::ReadOnly)) continue;
            if (task.toLongLong() == process_.processId()) {
                seconds.game = secondsIn(tasks + "/" + task + "/stat");
                continue;
            }
            const QByteArray named = name.readAll().trimmed();
            if (named == "velmora-tls") seconds.tls += secondsIn(tasks + "/" + task + "/stat");
            if (named == "velmora-tls-new") seconds.handshakes += secondsIn(tasks + "/" + task + "/stat");
        }
        return seconds;
    }

private:
    static double secondsIn(const QString& statFile) {
        QFile stat(statFile);
        if (!stat.open(QIODevice::ReadOnly)) throw std::runtime_error("the server has gone");
        const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
        return (fields[12].toDouble() + fields[13].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    QProcess process_;
    quint16 port_ = 0;
    quint16 webPort_ = 0;
};

/// The times that the kernel had to drop a connection because a listening port's queue was full: on the whole
/// machine, so other programs' count too.
long listenOverflows() {
    QFile netstat("/proc/net/netstat");
    if (!netstat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> lines = netstat.readAll().split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith("TcpExt:") || !lines[i + 1].startsWith("TcpExt:")) continue;
        const qsizetype at = lines[i].split(' ').indexOf("ListenOverflows");
        if (at >= 0) return lines[i + 1].split(' ').value(at).toLong();
    }
    return 0;
}

/// A folder to serve, with one file of this size.
QString webFolder(const QTemporaryDir& folder, int megabytes) {
    const QString web = folder.filePath("web");
    QDir().mkpath(web);
    QFile file(web + "/" + kDownloaded);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + file.fileName().toStdString());
    const QByteArray megabyte(1 << 20, 'x');
    for (int i = 0; i < megabytes; ++i) file.write(megabyte);
    return web;
}

double percentileMs(std::vector<Stopwatch::duration>& sorted, std::size_t percent) {
    if (sorted.empty()) return 0;
    return std::chrono::duration<double, std::milli>(sorted[(sorted.size() - 1) * percent / 100]).count();
}

/// Runs the loop until `done` holds or `limit` has passed.
bool runUntil(asio::io_context& loop, const std::function<bool()>& done, Stopwatch::duration limit) {
    const Stopwatch::time_point until = Stopwatch::now() + limit;
    loop.restart();
    while (!done() && Stopwatch::now() < until) loop.run_one_for(std::chrono::milliseconds(10));
    return done();
}

/// Each table plays one card a second, the tables spread evenly over that second. `meanwhile` is told, about every
/// millisecond, how long they have played.
QJsonObject play(asio::io_context& loop, std::deque<LoadTable>& tables, int seconds, const Server& server,
                 const std::function<void(Stopwatch::duration)>& meanwhile = {}) {
    Tally tally;
    const std::size_t total = tables.size() * static_cast<std::size_t>(seconds);
    const Stopwatch::duration gap = Stopwatch::duration(std::chrono::seconds(1)) / std::ssize(tables);
    const double processorBefore = server.processorSeconds();
    const Server::Threads threadsBefore = server.threadSeconds();
    const Stopwatch::time_point start = Stopwatch::now();
    std::size_t played = 0;

    // Each table keeps a reference to its tally, which is this phase's.
    for (LoadTable& table : tables) table.tally(tally);
    asio::steady_timer pace(loop);
    std::function<void()> beat = [&] {
        const auto due = std::min(total, static_cast<std::size_t>((Stopwatch::now() - start) / gap));
        while (played < due) tables[played++ % tables.size()].playCard();
        if (meanwhile) meanwhile(Stopwatch::now() - start);
        if (played == total) return;
        pace.expires_after(std::chrono::milliseconds(1));
        pace.async_wait([&](const boost::system::error_code& error) {
            if (!error) beat();
        });
    };
    beat();
    runUntil(
        loop, [&] { return played == total && std::ssize(tally.relayTimes) == tally.expected; },
        std::chrono::seconds(seconds + 5));
    const double processor = (server.processorSeconds() - processorBefore) / seconds;
    const Server::Threads threads = server.threadSeconds();

    std::ranges::sort(tally.relayTimes);
    const long lost = tally.expected - std::ssize(tally.relayTimes);
    return {{"deliveries", static_cast<qint64>(tally.expected)},
            {"lost", static_cast<qint64>(lost)},
            {"wrong", static_cast<qint64>(tally.wrong)},
            {"p50_ms", percentileMs(tally.relayTimes, 50)},
            {"p99_ms", percentileMs(tally.relayTimes, 99)},
            {"max_ms", percentileMs(tally.relayTimes, 100)},
            {"server_cores", processor},
            {"game_thread_cores", (threads.game - threadsBefore.game) / seconds},
            {"tls_threads_cores", (threads.tls - threadsBefore.tls) / seconds},
            {"handshake_thread_cores", (threads.handshakes - threadsBefore.handshakes) / seconds}};
}

void print(QJsonObject report) {
    std::cout << QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

/// Clients that make a TLS handshake and leave, one after another on each of their threads, as fast as the server
/// lets them, until this goes.
class Handshakers {
public:
    explicit Handshakers(quint16 port) {
        for (int thread = 0; thread < kHandshakingThreads; ++thread) {
            clients_.emplace_back([this, port, thread] {
                asio::io_context loop(1);
                // Each from addresses of its own, so that the closed connections' ports are not all on one.
                for (int i = 0; !stop_; ++i) {
                    try {
                        asio::ssl::stream<Tcp::socket> client(
                            connectFrom(loop, loopbackAddress(thread * 1000 + i % 1000), port), *context_);
                        client.handshake(asio::ssl::stream_base::client);
                        ++made_;
                    } catch (const std::exception&) {
                        ++failed_;
                    }
                }
            });
        }
    }

    ~Handshakers() {
        stop_ = true;
        for (std::thread& client : clients_) client.join();
    }

    long made() const { return made_; }
    long failed() const { return failed_; }

private:
    const std::shared_ptr<asio::ssl::context> context_ = trustingContext();
    std::atomic<bool> stop_ = false;
    std::atomic<long> made_ = 0, failed_ = 0;
    std::vector<std::thread> clients_;
};

/// What the server logged of its database, which tells an outage from a wait.
void printDatabaseLines(const QTemporaryDir& folder) {
    QFile log(folder.filePath("log"));
    if (!log.open(QIODevice::ReadOnly)) return;
    QJsonArray lines;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.contains("database") || line.contains("lease") || line.contains("busy")) {
            lines.append(QString::fromUtf8(line));
        }
    }
    print({{"server_log", lines}});
}

/// The tables play while, from their second second on, the database is held, or its relay silent, for `length`;
/// `perSecond` players come each second throughout, to register or to log in. How the tables fared, and how long the
/// new players waited: any of them, those who asked once it was back, and how long after that those who had asked
/// before were answered.
QJsonObject playThroughStall(asio::io_context& loop, std::deque<LoadTable>& tables, int seconds, const Server& server,
                             const std::function<void()>& begin, const std::function<void()>& end,
                             Stopwatch::duration length, Arrivals::Kind kind, int firstUser, int perSecond) {
    const auto kEvery = std::chrono::duration_cast<Stopwatch::duration>(std::chrono::seconds(1)) / perSecond;
    constexpr auto kFrom = std::chrono::seconds(1);
    Arrivals registrations(loop, server.port(), kind, firstUser);
    const Stopwatch::time_point start = Stopwatch::now();
    std::optional<Stopwatch::time_point> began, ended;
    int asked = 0;
    QJsonObject report = play(loop, tables, seconds, server, [&](Stopwatch::duration elapsed) {
        if (elapsed >= asked * kEvery) {
            registrations.sendOne();
            ++asked;
        }
        if (!began && elapsed >= kFrom) {
            begin();
            began = Stopwatch::now();
        }
        if (began && !ended && elapsed >= kFrom + length) {
            end();
            ended = Stopwatch::now();
        }
    });
    if (!ended) {
        end();
        ended = Stopwatch::now();
    }
    runUntil(
        loop, [&] { return registrations.unanswered() == 0; }, std::chrono::seconds(30));
    const auto ms = [](Stopwatch::duration duration) {
        return std::chrono::duration<double, std::milli>(duration).count();
    };
    double longest = 0, longestAfter = 0, lastAnswered = 0;
    int made = 0;
    std::vector<Stopwatch::duration> waits;
    for (const Arrivals::Answer& answer : registrations.answers()) waits.push_back(answer.answered - answer.sent);
    std::ranges::sort(waits);
    for (const Arrivals::Answer& answer : registrations.answers()) {
        longest = std::max(longest, ms(answer.answered - answer.sent));
        if (answer.sent >= *ended) longestAfter = std::max(longestAfter, ms(answer.answered - answer.sent));
        if (answer.sent < *ended) lastAnswered = std::max(lastAnswered, ms(answer.answered - *ended));
        if (answer.taken) ++made;
    }
    report["arrivals"] = kind == Arrivals::Kind::Login ? "logins" : "registrations";
    report["per_second"] = perSecond;
    report["arrived"] = asked;
    report["taken"] = made;
    report["unanswered"] = registrations.unanswered();
    report["answer_max_ms"] = longest;
    report["answer_p50_ms"] = percentileMs(waits, 50);
    report["answer_after_return_max_ms"] = longestAfter;
    report["waiting_answered_after_return_ms"] = lastAnswered;
    report["stalled_from_s"] = ms(*began - start) / 1000;
    return report;
}

bool measurePlay(const Options& options) {
    const int players = options.tables * kSeats;
    allowConnections(players + options.idle + options.downloads);
    const QTemporaryDir folder(temporaryFolder());
    const QString database = options.database.isEmpty() ? folder.filePath("accounts") : options.database;
    const int spareUsers = players + options.idle / 2 + 1;
    createAccounts(database, spareUsers + kSpareUsers);
    // The server reaches PostgreSQL through the relay, if there is one.
    std::optional<Relay> relay;
    QString served = options.database;
    if (options.relayDelayMs > 0 || options.silence > 0) {
        QUrl address(options.database);
        // Without its delay until the tables are set up, which log their players in one after another.
        relay.emplace(static_cast<quint16>(address.port(5432)), std::chrono::milliseconds(0));
        address.setHost("127.0.0.1");
        address.setPort(relay->port());
        served = address.toString();
    }
    const Server server(folder, options.core, options.downloads > 0 ? webFolder(folder, options.downloadMb) : QString(),
                        options.tls, options.tlsThreads, served);
    asio::io_context loop(1);

    std::deque<LoadTable> tables;
    const auto tls = options.tls ? trustingContext() : nullptr;
    // Over TLS thousands of tables take minutes to set up, longer than a player may sit silent.
    constexpr auto kPingDuringSetUp = std::chrono::seconds(60);
    Stopwatch::time_point pinged = Stopwatch::now();
    for (int i = 0; i < options.tables; ++i) {
        tables.emplace_back(loop, i * kSeats, server.port(), tls);
        if (Stopwatch::now() - pinged < kPingDuringSetUp) continue;
        for (LoadTable& table : tables) table.ping();
        pinged = Stopwatch::now();
    }
    for (LoadTable& table : tables) table.listen();
    if (relay) relay->delay(std::chrono::milliseconds(options.relayDelayMs));

    bool passed = true;
    // Each connection over TLS holds OpenSSL's state as well.
    const double mostMemoryMb = kMostMemoryMb + (options.tls ? players * kMostKbBeyondPlain / 1024 : 0);
    const auto judge = [&](QJsonObject& report, double longestMs) {
        const bool good = report["lost"].toInt() == 0 && report["wrong"].toInt() == 0 &&
                          report["p99_ms"].toDouble() <= longestMs &&
                          report["server_peak_mb"].toDouble() <= mostMemoryMb;
        report["passed"] = good;
        passed = passed && good;
    };

    QJsonObject alone = play(loop, tables, options.seconds, server);
    alone["tls"] = options.tls;
    alone["clients"] = players;
    alone["idle"] = 0;
    alone["server_peak_mb"] = server.memoryMb("VmHWM:");
    if (!options.database.isEmpty()) alone["postgresql"] = true;
    if (relay) alone["relay_delay_ms"] = options.relayDelayMs;
    judge(alone, kLongestRelayMs);
    print(alone);
    // Beside a database that is held, the worst move of all counts; beside a relay that is silent for longer, the
    // slowest in a hundred.
    const auto judgeStall = [&](QJsonObject& report, const char* measure) {
        const bool good = report["lost"].toInt() == 0 && report["wrong"].toInt() == 0 &&
                          report[measure].toDouble() <= kLongestRelayInStallMs && report["unanswered"].toInt() == 0 &&
                          report["taken"] == report["arrived"] &&
                          report["answer_after_return_max_ms"].toDouble() <= kLongestAnswerAfterStallMs;
        report["passed"] = good;
        passed = passed && good;
    };
    // Beside the crowds the bar is the ratio to the figure alone, however small that is.
    const auto judgeBeside = [&](QJsonObject& report) {
        report["p99_times_alone"] = report["p99_ms"].toDouble() / std::max(alone["p99_ms"].toDouble(), 1e-6);
        judge(report, std::min(kLongestRelayMs, kSlowdownByCrowd * alone["p99_ms"].toDouble()));
    };

    if (options.stall > 0) {
        DatabaseHold hold(database);
        QJsonObject stalled = playThroughStall(
            loop, tables, options.seconds, server, [&] { hold.hold(); }, [&] { hold.release(); },
            std::chrono::seconds(options.stall), options.logins ? Arrivals::Kind::Login : Arrivals::Kind::Registration,
            spareUsers, options.arrivals);
        stalled["stall_s"] = options.stall;
        stalled["clients"] = players;
        stalled["server_peak_mb"] = server.memoryMb("VmHWM:");
        judgeStall(stalled, "max_ms");
        print(stalled);
    }
    if (options.silence > 0) {
        QJsonObject silent = playThroughStall(
            loop, tables, options.seconds, server, [&] { relay->fallSilent(true); }, [&] { relay->fallSilent(false); },
            std::chrono::seconds(options.silence),
            options.logins ? Arrivals::Kind::Login : Arrivals::Kind::Registration, spareUsers, options.arrivals);
        silent["silence_s"] = options.silence;
        silent["clients"] = players;
        silent["server_peak_mb"] = server.memoryMb("VmHWM:");
        judgeStall(silent, "p99_ms");
        print(silent);
    }
    if (options.stall > 0 || options.silence > 0) printDatabaseLines(folder);

    if (options.handshakes) {
        QJsonObject beside;
        const double tlsBefore = server.threadSeconds().allTls();
        const Stopwatch::time_point start = Stopwatch::now();
        {
            const Handshakers handshakers(server.port());
            beside = play(loop, tables, options.seconds, server);
            const double seconds = std::chrono::duration<double>(Stopwatch::now() - start).count();
            beside["tls_handshakes"] = static_cast<qint64>(handshakers.made());
            beside["handshakes_failed"] = static_cast<qint64>(handshakers.failed());
            beside["handshakes_per_second"] = static_cast<double>(handshakers.made()) / seconds;
            beside["handshakes_per_tls_core_second"] =
                static_cast<double>(handshakers.made()) / std::max(server.threadSeconds().allTls() - tlsBefore, 1e-6);
            if (handshakers.failed() > 0 || handshakers.made() == 0) passed = false;
        }
        beside["clients"] = players;
        beside["server_peak_mb"] = server.memoryMb("VmHWM:");
        judgeBeside(beside);
        if (beside["handshakes_failed"].toInt() > 0) beside["passed"] = passed = false;
        print(beside);
    }

    if (options.downloads > 0) {
        const double processorBefore = server.processorSeconds();
        const Stopwatch::time_point start = Stopwatch::now();
        QJsonObject downloading;
        {
            const long overflowsBefore = listenOverflows();
            const DownloadCrowd crowd(server.webPort(), std::string("/") + kDownloaded, options.downloads,
                                      options.reconnect);
            downloading = play(loop, tables, options.seconds, server);
            downloading["downloads_done"] = static_cast<qint64>(crowd.completed());
            downloading["downloads_failed"] = static_cast<qint64>(crowd.failed());
            downloading["listen_overflows"] = static_cast<qint64>(listenOverflows() - overflowsBefore);
            downloading["download_gb_per_s"] =
                crowd.gigabytes() / std::chrono::duration<double>(Stopwatch::now() - start).count();
        }
        downloading["clients"] = players;
        downloading["downloads"] = options.downloads;
        downloading["download_mb"] = options.downloadMb;
        downloading["server_cores"] = (server.processorSeconds() - processorBefore) /
                                      std::chrono::duration<double>(Stopwatch::now() - start).count();
        downloading["server_peak_mb"] = server.memoryMb("VmHWM:");
        judgeBeside(downloading);
        downloading["reconnect"] = options.reconnect;
        if (downloading["downloads_failed"].toInt() > 0 || downloading["listen_overflows"].toInt() > 0) {
            downloading["passed"] = passed = false;
        }
        print(downloading);
    }
    if (options.idle == 0) return passed;

    IdleCrowd crowd(server.port(), options.idle, players);
    crowd.open();
    if (!runUntil(
            loop, [&] { return crowd.complete() || crowd.failure(); }, std::chrono::seconds(120))) {
        throw std::runtime_error("the idle connections were not all made");
    }
    if (const auto failure = crowd.failure()) throw std::runtime_error(*failure);
    QJsonObject crowded = play(loop, tables, options.seconds, server);
    if (const auto failure = crowd.failure()) throw std::runtime_error(*failure);
    crowded["clients"] = players;
    crowded["idle"] = options.idle;
    crowded["idle_reconnections"] = static_cast<qint64>(crowd.reconnections());
    crowded["server_peak_mb"] = server.memoryMb("VmHWM:");
    judgeBeside(crowded);
    print(crowded);
    return passed;
}

/// A browser's connection to the web port: WebSocket, over TLS or not.
using WebWire = boost::beast::websocket::stream<Wire>;

/// Upgrades to WebSocket as a browser does, logs in as `user`, and waits for the answer to its ping.
void logInOverTheWeb(WebWire& wire, int user) {
    wire.handshake("localhost", "/");
    wire.binary(true);
    wire.write(asio::buffer("A|" + userName(user) + "|" + kPassword + "|456|English|web1|2|J|0|"));
    boost::beast::flat_buffer heard;
    std::string unread;
    while (unread.find("H|0|") == std::string::npos) {
        wire.read(heard);
        unread.append(static_cast<const char*>(heard.cdata().data()), heard.size());
        heard.clear();
    }
}

/// Users who log in and then only wait in the lobby, against a server that takes them plainly and then one that
/// takes them over TLS: what each costs the server, once it has given back what the logins took. On the game port,
/// or on the web port as browsers.
bool measureIdleUsers(const Options& options) {
    allowConnections(options.idleUsers);
    QJsonObject report{{"idle_users", options.idleUsers}, {"port", options.idleOnTheWeb ? "web" : "game"}};
    double plainMb = 0;
    for (const bool tls : {false, true}) {
        const QTemporaryDir folder(temporaryFolder());
        createAccounts(folder.filePath("accounts"), options.idleUsers);
        const Server server(folder, options.core, {}, tls, options.tlsThreads);
        asio::io_context loop(1);
        const auto context = tls ? trustingContext() : nullptr;
        std::this_thread::sleep_for(kTimeToGiveBack);
        const double empty = server.memoryMb("VmRSS:");
        std::deque<Wire> users;
        std::deque<WebWire> browsers;
        std::string unread;
        for (int i = 0; i < options.idleUsers; ++i) {
            Wire& wire = options.idleOnTheWeb ? browsers.emplace_back(loop).next_layer() : users.emplace_back(loop);
            // Until they have logged in they are strangers, of whom an address may have only so many.
            wire.next_layer() = connectFrom(loop, loopbackAddress(i / server::limits::kStrangersPerAddress),
                                            options.idleOnTheWeb ? server.webPort() : server.port());
            if (context) {
                wire.encrypt(context);
                wire.secure().handshake(asio::ssl::stream_base::client);
            }
            if (options.idleOnTheWeb) {
                logInOverTheWeb(browsers.back(), i);
                continue;
            }
            const std::string login = "A|" + userName(i) + "|" + kPassword + "|456|English|web1|2|J|0|";
            context ? asio::write(wire.secure(), asio::buffer(login))
                    : asio::write(wire.next_layer(), asio::buffer(login));
            await(wire, unread, "H|0|");
        }
        std::this_thread::sleep_for(kTimeToGiveBack);
        const double full = server.memoryMb("VmRSS:");
        const QString kind = tls ? "tls" : "plain";
        report[kind + "_server_mb"] = full;
        report[kind + "_kb_per_user"] = (full - empty) * 1024 / options.idleUsers;
        report[kind + "_peak_mb"] = server.memoryMb("VmHWM:");
        if (!tls) plainMb = full;
    }
    report["tls_times_plain"] = report["tls_server_mb"].toDouble() / plainMb;
    report["tls_kb_beyond_plain"] = report["tls_kb_per_user"].toDouble() - report["plain_kb_per_user"].toDouble();
    // A plain connection costs so little, and Beast's WebSocket so much of its own, that a ratio would say little of
    // what TLS adds: that is measured apart.
    const bool passed = report["tls_kb_beyond_plain"].toDouble() <= kMostKbBeyondPlain;
    report["passed"] = passed;
    print(report);
    return passed;
}

/// Bursts of logins, each user leaving again at once. What the server holds after the last should be near what it held
/// after the first.
bool measureBursts(const Options& options) {
    allowConnections(options.burstSize);
    const QTemporaryDir folder(temporaryFolder());
    createAccounts(folder.filePath("accounts"), options.burstSize);
    const Server server(folder, options.core);
    asio::io_context loop(1);

    std::vector<double> resident;
    for (int burst = 0; burst < options.bursts; ++burst) {
        std::vector<Tcp::socket> users;
        std::vector<std::string> unread(static_cast<std::size_t>(options.burstSize));
        for (int i = 0; i < options.burstSize; ++i) {
            // Until they have logged in they are strangers, of whom an address may have only so many.
            const auto from = loopbackAddress(i / server::limits::kStrangersPerAddress);
            users.push_back(connectFrom(loop, from, server.port()));
            const std::string login = "A|" + userName(i) + "|" + kPassword + "|456|English|web1|2|E|Belote 4 Players|";
            asio::write(users.back(), asio::buffer(login));
        }
        for (int i = 0; i < options.burstSize; ++i) await(users[i], unread[i], "*|E|", std::chrono::seconds(120));
        users.clear();
        std::this_thread::sleep_for(kTimeToGiveBack);
        resident.push_back(server.memoryMb("VmRSS:"));
        print({{"burst", burst + 1}, {"logins", options.burstSize}, {"server_mb", resident.back()}});
    }
    const bool passed = resident.back() <= kGrowthOverBursts * resident.front();
    print({{"first_mb", resident.front()},
           {"last_mb", resident.back()},
           {"peak_mb", server.memoryMb("VmHWM:")},
           {"passed", passed}});
    return passed;
}

}  // namespace
}  // namespace velmora::load

namespace velmora::load {
namespace {

/// The tool's own threads, which make the clients' side of every connection and its encryption, run on the other
/// processors, so that what is measured of the server is the server's alone. `list` as taskset takes it: 3, 3,4 or 3-5.
void keepOff(const QString& list) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
    for (const QString& part : list.split(',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split('-');
        const int first = ends.front().toInt(), last = ends.back().toInt();
        for (int processor = first; processor <= last && processor < CPU_SETSIZE; ++processor) {
            CPU_CLR(processor, &allowed);
        }
    }
    if (CPU_COUNT(&allowed) == 0) return;  // nothing else to run on: share them
    sched_setaffinity(0, sizeof(allowed), &allowed);
}

}  // namespace
}  // namespace velmora::load

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Fails if a move is lost, 1 in 100 takes over 5 ms, or over 1.5 times as long beside the idle connections, "
        "the handshakes or the downloads as alone, if a download fails, or the server needs 400 MB (and 20 KB more for "
        "each player over TLS). With --bursts, fails if the server holds 1.3 times as much after the last as after "
        "the first. With --idle-users or --idle-web-users, fails if each costs 20 KB more over TLS than plainly.");
    parser.addHelpOption();
    parser.addOptions({
        {"tables", "Tables of four, 1 to 5000 (default: 500).", "N", "500"},
        {"seconds", "How long they play, 1 to 600 (default: 20).", "N", "20"},
        {"idle", "Then as long again beside this many idle connections, half of them logged in (0 to 60000).", "N",
         "0"},
        {"bursts", "Instead, this many bursts of logins (1 to 100), and the memory after each.", "N"},
        {"burst-size", "Logins in each burst, 1 to 10000 (default: 5000).", "N", "5000"},
        {"downloads",
         "Then as long again beside this many browsers that download a file from the web port (0 to 5000).", "N", "0"},
        {"download-mb", "The size of that file, 1 to 100 MB (default: 10).", "N", "10"},
        {"reconnect",
         "Each download on a connection of its own (Connection: close), from as many addresses as the limit of "
         "strangers asks for; fails if the kernel's listen queue overflows meanwhile."},
        {"core", "Runs the server on these processors alone (3, or 3,4), and the tool on the others.", "LIST"},
        {"tls", "The tables' players connect over TLS."},
        {"tls-threads", "The server's TLS threads (default: its own choice).", "N"},
        {"handshakes",
         "Then as long again beside four clients that make TLS handshakes one after another, as fast as the server "
         "lets them (with --tls), and how many it makes for each second of its TLS threads."},
        {"idle-users",
         "Instead, this many users (1 to 60000) who log in and wait, plainly and then over TLS, and the server's "
         "memory with each.",
         "N"},
        {"idle-web-users",
         "The same, for users who come to the web port as browsers do, over WebSocket and then over TLS.", "N"},
        {"database",
         "The accounts in this PostgreSQL database (a postgresql:// address, the password in PGPASSFILE) rather than "
         "in "
         "a SQLite file of the tool's own.",
         "ADDRESS"},
        {"stall",
         "Then as long again, with new players registering (see --arrivals), while the database is held for this many "
         "seconds (1 to 60), as a backup or a slow disk would; fails if a move takes over 20 ms meanwhile, or one who "
         "comes once it is released waits over 2 s.",
         "N"},
        {"logins", "Those who come during --stall or --silence are users who log in, rather than new players."},
        {"arrivals", "How many come each second during --stall or --silence, 1 to 100 (default: 10).", "N", "10"},
        {"relay-delay", "PostgreSQL is reached through a relay of the tool's that adds this many ms each way.", "MS"},
        {"silence",
         "Then as long again, with new players as with --stall, while that relay falls silent for this many seconds "
         "(1 to 60); fails if 1 move in 100 takes over 20 ms meanwhile, or one who comes once it speaks again waits "
         "over 2 s.",
         "N"},
    });
    parser.process(application);

    velmora::load::Options options{
        .tables = std::clamp(parser.value("tables").toInt(), 1, 5000),
        .seconds = std::clamp(parser.value("seconds").toInt(), 1, 600),
        .idle = std::clamp(parser.value("idle").toInt(), 0, 60000),
        .bursts = std::clamp(parser.value("bursts").toInt(), 0, 100),
        .burstSize = std::clamp(parser.value("burst-size").toInt(), 1, 10000),
        .downloads = std::clamp(parser.value("downloads").toInt(), 0, 5000),
        .downloadMb = std::clamp(parser.value("download-mb").toInt(), 1, 100),
        .reconnect = parser.isSet("reconnect"),
        .tls = parser.isSet("tls") || parser.isSet("handshakes"),
        .handshakes = parser.isSet("handshakes"),
        .idleUsers = parser.isSet("idle-users") ? std::clamp(parser.value("idle-users").toInt(), 1, 60000) : 0,
    };
    if (parser.isSet("idle-web-users")) {
        options.idleUsers = std::clamp(parser.value("idle-web-users").toInt(), 1, 60000);
        options.idleOnTheWeb = true;
    }
    if (parser.isSet("core")) {
        options.core = parser.value("core");
        velmora::load::keepOff(*options.core);
    }
    if (parser.isSet("tls-threads")) options.tlsThreads = std::clamp(parser.value("tls-threads").toInt(), 1, 64);
    options.database = parser.value("database");
    options.logins = parser.isSet("logins");
    options.arrivals = std::clamp(parser.value("arrivals").toInt(), 1, 100);
    if (parser.isSet("stall")) options.stall = std::clamp(parser.value("stall").toInt(), 1, 60);
    if (parser.isSet("relay-delay")) options.relayDelayMs = std::clamp(parser.value("relay-delay").toInt(), 0, 1000);
    if (parser.isSet("silence")) options.silence = std::clamp(parser.value("silence").toInt(), 1, 60);
    if ((options.relayDelayMs > 0 || options.silence > 0) &&
        !velmora::server::PostgresAccountStore::isAddress(options.database)) {
        std::cerr << "velmora-server-load: --relay-delay and --silence need a postgresql:// --database\n";
        return 1;
    }
    try {
        const bool passed = options.idleUsers > 0 ? velmora::load::measureIdleUsers(options)
                            : options.bursts > 0  ? velmora::load::measureBursts(options)
                                                  : velmora::load::measurePlay(options);
        return passed ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "velmora-server-load: " << error.what() << '\n';
        return 1;
    }
}
