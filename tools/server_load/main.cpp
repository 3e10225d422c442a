// Starts velmora-server on loopback, fills it with playing tables, and measures how it relays their moves.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include <sys/resource.h>

#include "core/clock.h"
#include "server/account_store.h"
#include "server/password_hasher.h"
#include "server/sqlite_account_store.h"
#include "server_load/load_table.h"

namespace velmora::load {
namespace {

constexpr double kLongestRelayMs = 10;
constexpr double kMostMemoryMb = 150;

/// Only so many accounts get a real hash: enough to see that its memory is given back, without waiting for minutes.
constexpr int kFullyHashedAccounts = 20;

void createAccounts(const QString& database, int count) {
    using Hasher = server::PasswordHasher;
    const QByteArray full = Hasher::hashNow(kPassword, Hasher::Effort::Full);
    const QByteArray trivial = Hasher::hashNow(kPassword, Hasher::Effort::TrivialForTests);
    server::SqliteAccountStore store(database);
    for (int i = 0; i < count; ++i) {
        store.create({.name = userName(i), .passwordHash = i < kFullyHashedAccounts ? full : trivial});
    }
}

quint16 startServer(QProcess& server, const QTemporaryDir& folder) {
    QFile log(folder.filePath("log"));
    server.setStandardOutputFile(log.fileName());
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationDirPath() + "/velmora-server",
                 {"--port", "0", "--database", folder.filePath("accounts")});
    for (int tries = 0; log.size() == 0 && tries < 100; ++tries) server.waitForFinished(100);
    if (log.size() == 0 || !log.open(QIODevice::ReadOnly)) throw std::runtime_error("the server did not start");
    return log.readLine().trimmed().split(' ').last().toUShort();
}

double residentMb(const QProcess& process) {
    QFile status(QString("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly)) throw std::runtime_error("the server has gone");
    return QString(status.readAll()).section("VmRSS:", 1).section("kB", 0, 0).toDouble() / 1024;
}

/// Each table plays one card a second, the tables spread evenly over that second.
void play(std::deque<LoadTable>& tables, int seconds, const Tally& tally) {
    const std::size_t total = tables.size() * static_cast<std::size_t>(seconds);
    const Stopwatch::duration gap = Stopwatch::duration(1s) / std::ssize(tables);
    const Stopwatch::time_point start = Stopwatch::now();
    std::size_t played = 0;

    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.callOnTimeout([&] {
        const auto due = std::min(total, static_cast<std::size_t>((Stopwatch::now() - start) / gap));
        while (played < due) tables[played++ % tables.size()].playCard();
    });
    pace.start(1ms);
    runUntil([&] { return played == total && std::ssize(tally.relayTimes) == tally.expected; }, (seconds + 5) * 1s);
}

double percentileMs(std::vector<Stopwatch::duration> times, std::size_t percent) {
    if (times.empty()) return 0;
    std::ranges::sort(times);
    return std::chrono::duration<double, std::milli>(times[(times.size() - 1) * percent / 100]).count();
}

bool measure(int tableCount, int seconds) {
    const QTemporaryDir folder;
    createAccounts(folder.filePath("accounts"), tableCount * kSeats);
    QProcess server;
    const quint16 port = startServer(server, folder);

    Tally tally;
    std::deque<LoadTable> tables;
    for (int i = 0; i < tableCount; ++i) tables.emplace_back(i * kSeats, port, tally);
    play(tables, seconds, tally);

    const int lost = tally.expected - static_cast<int>(tally.relayTimes.size());
    const double slow = percentileMs(tally.relayTimes, 99);
    const double memory = residentMb(server);
    const QJsonObject report{{"clients", tableCount * kSeats},
                             {"deliveries", tally.expected},
                             {"lost", lost},
                             {"wrong", tally.wrong},
                             {"p50_ms", percentileMs(tally.relayTimes, 50)},
                             {"p99_ms", slow},
                             {"server_mb", memory}};
    std::cout << QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() << '\n';

    server.terminate();
    server.waitForFinished();
    return lost == 0 && tally.wrong == 0 && slow <= kLongestRelayMs && memory < kMostMemoryMb;
}

}  // namespace
}  // namespace velmora::load

int main(int argc, char** argv) {
    qputenv("QT_NO_GLIB", "1");
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Fails if a move is lost, 1 in 100 takes over 10 ms or the server needs 150 MB.");
    parser.addHelpOption();
    parser.addOptions({{"tables", "Tables of four, 1 to 2000 (default: 500).", "N", "500"},
                       {"seconds", "How long they play, 1 to 600 (default: 20).", "N", "20"}});
    parser.process(application);

    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);

    try {
        const int tables = std::clamp(parser.value("tables").toInt(), 1, 2000);
        return velmora::load::measure(tables, std::clamp(parser.value("seconds").toInt(), 1, 600)) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "velmora-server-load: " << error.what() << '\n';
        return 1;
    }
}
