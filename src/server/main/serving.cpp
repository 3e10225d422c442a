#include "server/main/serving.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include "core/clock.h"
#include "server/accounts/account_store.h"
#include "server/accounts/password_hasher.h"
#include "server/accounts/postgres_account_store.h"
#include "server/hall/game_server.h"
#include "server/log/loggable.h"
#include "server/main/loop_clock.h"
#include "server/main/process.h"
#include "server/wire/acceptor.h"
#include "server/wire/certificates.h"
#include "server/wire/listeners.h"
#include "server/wire/ticket_keys.h"
#include "server/wire/web_listener.h"

namespace velmora::server {
namespace {

/// Each hash holds 64 MB while it runs.
constexpr int kHashingThreads = 2;

/// How long the clients have to take their last message when the server stops.
constexpr Millis kTimeToSayGoodbye = 5s;

/// A certificate that ends sooner than this is warned of: an ACME client renews one a month before its end, so its
/// renewals have failed for two weeks by then.
constexpr auto kCertificateEndsSoon = std::chrono::days(14);

using SystemClock = std::chrono::system_clock;
using Log = std::function<void(const QString&)>;

/// What a start makes on the disk: the database's file and its journals, its folder if it is the default one, and the
/// folders of the unrated matches. If the start fails, it takes away again what was not there before it, and only a
/// folder that it left empty.
class MadeByThisStart {
public:
    explicit MadeByThisStart(const Options& options) {
        if (!PostgresAccountStore::isAddress(options.database)) {
            for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
                if (!QFileInfo::exists(options.database + journal)) files_.push_back(options.database + journal);
            }
        }
        // The innermost first, the unrated matches' before the database's, which may hold them.
        for (const QString& made : {options.unrated, options.databaseFolder}) {
            if (made.isEmpty()) continue;
            for (QString folder = QDir::cleanPath(QDir(made).absolutePath()); !QFileInfo::exists(folder);
                 folder = QFileInfo(folder).path()) {
                folders_.push_back(folder);
            }
        }
        if (!options.databaseFolder.isEmpty()) QDir().mkpath(options.databaseFolder);
    }
    MadeByThisStart(const MadeByThisStart&) = delete;
    MadeByThisStart& operator=(const MadeByThisStart&) = delete;
    ~MadeByThisStart() {
        if (started_) return;
        for (const QString& file : files_) QFile::remove(file);
        // The innermost first; one that holds a file stays.
        for (const QString& folder : folders_) QDir().rmdir(folder);
    }

    void started() { started_ = true; }

private:
    QStringList files_;
    QStringList folders_;
    bool started_ = false;
};

QString utc(SystemClock::time_point time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

/// Tells whose certificate is served and until when, at the start and after each reload, and warns as its end comes
/// near and as it passes, each warning once for the certificate that was read. One that is not valid is served all the
/// same: turning everyone away would not make a failed renewal good.
class CertificateWatch {
public:
    CertificateWatch(const Certificates& certificates, Clock& clock, Log log)
        : certificates_(certificates), log_(std::move(log)), due_(clock, [this] { check(); }) {}

    /// Of the certificate that has just been read.
    void read() {
        const auto validity = certificates_.validity();
        log_(QString("The certificate of %1 is valid until %2").arg(subject(validity), utc(validity.notAfter)));
        if (SystemClock::now() < validity.notBefore) {
            log_(QString("Warning: the certificate of %1 is not valid until %2, and is served all the same")
                     .arg(subject(validity), utc(validity.notBefore)));
        }
        told_ = {};
        check();
    }

private:
    static QString subject(const Certificates::Validity& validity) { return QString::fromStdString(validity.subject); }

    void check() {
        const auto validity = certificates_.validity();
        const auto now = SystemClock::now();
        const auto soon = validity.notAfter - kCertificateEndsSoon;
        if (now >= validity.notAfter) {
            if (!std::exchange(told_.ended, true)) {
                log_(QString("Warning: the certificate of %1 ended at %2, and is served until it is renewed")
                         .arg(subject(validity), utc(validity.notAfter)));
            }
            return;
        }
        if (now >= soon && !std::exchange(told_.soon, true)) {
            log_(QString("Warning: the certificate of %1 ends within %2 days, at %3")
                     .arg(subject(validity))
                     .arg(kCertificateEndsSoon.count())
                     .arg(utc(validity.notAfter)));
        }
        // Looked at again within the hour however far off that is: the loop's clock and the system's may drift apart.
        const auto next = now < soon ? soon : validity.notAfter;
        due_.startOnce(std::min<Millis>(std::chrono::ceil<Millis>(next - now), 1h));
    }

    const Certificates& certificates_;
    Log log_;
    Timer due_;
    struct {
        bool soon = false;
        bool ended = false;
    } told_;
};

/// Serves until SIGTERM or SIGINT, and then gives the clients their time to take their last messages. What it made
/// ends as it returns, and logs what it has to say as it ends, such as the matches that are not yet rated.
void serveUntilStopped(const Options& options, asio::io_context& loop, LoopClock& clock, const Log& log) {
    // The ports first: a port that is taken, or that this user may not have, fails the start before any file is made.
    ListeningPort gamePort(options.address, options.port, "game port");
    ListeningPort webPort(options.address, options.webPort, "web port");
    std::optional<ListeningPort> policyPort;
    if (options.policyPort) policyPort.emplace(options.address, *options.policyPort, "policy port");

    MadeByThisStart made(options);
    const std::unique_ptr<AccountStore> store = openAccountStore(options.database, log);
    PasswordHasher hasher(PasswordHasher::Effort::Full, kHashingThreads,
                          [&loop](std::function<void()> answer) { asio::post(loop, std::move(answer)); });
    GameServer server(options.settings, *store, hasher, clock, log, options.unrated);
    allowManyConnections();
    TcpListener listener(server, loop, std::move(gamePort), options.tls, options.trusted);
    WebListener web(server, loop, std::move(webPort), options.webFiles, {}, options.tls, options.trusted);
    std::optional<PolicyListener> policy;
    if (policyPort) policy.emplace(loop, std::move(*policyPort), listener.port());
    made.started();

    Timer memoryCheck(clock, returnFreeMemory);
    memoryCheck.start(kMemoryCheckPeriod);

    Timer ticketKeys(clock, [] { TicketKeys::process().keep(); });
    if (options.tls.on()) {
        TicketKeys::process().keep();
        ticketKeys.start(1min);
    }

    asio::signal_set termination(loop, SIGTERM, SIGINT);
    termination.async_wait([&loop](const boost::system::error_code& error, int) {
        if (!error) loop.stop();
    });

    std::optional<CertificateWatch> certificate;
    if (options.tls.on()) certificate.emplace(*options.tls.certificates, clock, log);

    // An ACME client renews the certificate in place and then sends this; nobody who is connected notices.
    asio::signal_set hangUp(loop, SIGHUP);
    std::function<void()> awaitRenewal = [&] {
        hangUp.async_wait([&](const boost::system::error_code& error, int) {
            if (error) return;
            if (!options.tls.on()) {
                log("Took SIGHUP, and has no certificate to read again");
            } else if (const auto failure = options.tls.certificates->reload()) {
                log("Kept the certificate in use: " + loggable(QString::fromStdString(*failure), kLongestLoggedPath));
            } else {
                log("Read the certificate again from " +
                    loggable(QString::fromStdString(options.tls.certificates->chain().string()), kLongestLoggedPath));
                certificate->read();
            }
            awaitRenewal();
        });
    };
    awaitRenewal();

    const QString address = QString::fromStdString(options.address.to_string());
    log(QString("Listening on %1 port %2").arg(address).arg(listener.port()));
    log(QString("Listening on %1 web port %2").arg(address).arg(web.port()));
    if (options.tls.on()) {
        log(options.tls.only ? "Taking TLS only" : "Taking TLS, and plain clients as well");
        certificate->read();
    }
    loop.run();

    server.shutDown();
    listener.stop();
    web.stop();
    if (policy) policy->stop();
    loop.restart();
    const Millis until = clock.now() + kTimeToSayGoodbye;
    while (listener.connections() + web.connections() > 0 && clock.now() < until) loop.run_one_for(100ms);
}

}  // namespace

// The log goes on after this: the program stops it last, so that it takes every line written while the server ends.
int serve(const Options& options, LogWriter& writer) {
    asio::io_context loop(1);
    LoopClock clock(loop);
    const Log log = [&clock, &writer](const QString& line) { writer.write(stamped(clock.localTime(), line)); };
    serveUntilStopped(options, loop, clock, log);
    log("Stopped");
    return 0;
}

}  // namespace velmora::server
