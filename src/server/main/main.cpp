#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <iostream>
#include <stdexcept>

#include "core/deployment.h"
#include "core/system_clock.h"
#include "protocol/fields.h"
#include "server/game_server.h"
#include "server/listeners.h"
#include "server/main/process.h"

namespace velmora::server {
namespace {

/// Each hash holds 64 MB while it runs.
constexpr int kHashingThreads = 2;

struct Options {
    QHostAddress address;
    quint16 port = 0;
    std::optional<quint16> policyPort;
    QString database;
    Settings settings;
};

quint16 readPort(const QString& text) {
    const auto port = protocol::parseNumber(text, 0, 65535);
    if (!port) throw std::runtime_error("not a port: " + text.toStdString());
    return static_cast<quint16>(*port);
}

Settings readSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return Settings::fromJson(file.readAll());
}

QString defaultDatabase() {
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folder.mkpath(".");
    return folder.filePath("accounts.sqlite");
}

Options readOptions() {
    QCommandLineParser parser;
    parser.setApplicationDescription("The Velmora game server: accounts, lobby and tables.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {"listen", "The IP address to listen on (default: 127.0.0.1).", "ADDRESS", "127.0.0.1"},
        {"port", "The game port (default: 12254); 0 takes any free one.", "N",
         QString::number(Deployment().serverPort)},
        {"policy-port", "Also answer socket access-policy requests, on this port.", "N"},
        {"database", "The accounts' file (default: accounts.sqlite in the user's data folder).", "FILE"},
        {"settings", "A JSON file with the rooms, title, banners and server list to announce.", "FILE"},
    });
    parser.process(*QCoreApplication::instance());
    if (!parser.positionalArguments().isEmpty()) throw std::runtime_error("takes only options; see --help");

    Options options;
    if (!options.address.setAddress(parser.value("listen"))) {
        throw std::runtime_error("not an IP address: " + parser.value("listen").toStdString());
    }
    options.port = readPort(parser.value("port"));
    if (parser.isSet("policy-port")) options.policyPort = readPort(parser.value("policy-port"));
    if (parser.isSet("settings")) options.settings = readSettings(parser.value("settings"));
    options.database = parser.value("database").isEmpty() ? defaultDatabase() : parser.value("database");
    return options;
}

int serve(const Options& options) {
    SystemClock clock;
    const auto log = [&clock](const QString& line) {
        std::cout << (clock.localTime().toString(Qt::ISODate) + " " + line).toStdString() << std::endl;
    };

    AccountStore store(options.database);
    PasswordHasher hasher(PasswordHasher::Effort::Full, kHashingThreads);
    GameServer server(options.settings, store, hasher, clock, log);
    allowManyConnections();
    TcpListener listener(server, options.address, options.port);
    std::optional<PolicyListener> policy;
    if (options.policyPort) policy.emplace(options.address, *options.policyPort, listener.port());

    QObject untilReturn;
    onTermination(untilReturn, [&server] {
        server.shutDown();
        QCoreApplication::quit();
    });

    log(QString("Listening on %1 port %2").arg(options.address.toString()).arg(listener.port()));
    const int status = QCoreApplication::exec();
    log("Stopped");
    return status;
}

}  // namespace
}  // namespace velmora::server

int main(int argc, char** argv) {
    // With thousands of sockets, GLib's event loop takes far longer for each turn than Qt's own.
    qputenv("QT_NO_GLIB", "1");
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("velmora-server");
    QCoreApplication::setApplicationVersion(VELMORA_VERSION);
    try {
        return velmora::server::serve(velmora::server::readOptions());
    } catch (const std::exception& error) {
        std::cerr << "velmora-server: " << error.what() << '\n';
        return 1;
    }
}
