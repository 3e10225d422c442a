#include "server/accounts/postgres_account_database.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <algorithm>
#include <stdexcept>

#include <libpq-fe.h>

#include "server/accounts/postgres_account_store.h"
#include "server/log/loggable.h"

namespace velmora::server {
namespace {

/// A call that waits for a lock, or for a database that has stopped answering, gives up rather than hold the store's
/// thread, and those who wait for it, for long. A server whose machine vanished in mid-transaction loses its locks
/// soon.
constexpr const char* kSettings[] = {
    "SET client_min_messages = notice",
    "SET lock_timeout = '5s'",
    "SET statement_timeout = '10s'",
    "SET idle_in_transaction_session_timeout = '30s'",
};

/// Two logins of one name on two servers at once take their turns.
constexpr int kLoginLock = 2;

constexpr const char* kSetUp[] = {
    // What exists already is no news.
    "SET LOCAL client_min_messages = warning",
    // Servers that start together take their turns at creating the tables.
    "SELECT pg_advisory_xact_lock(1)",
    "CREATE TABLE IF NOT EXISTS accounts (name text PRIMARY KEY, password_hash text NOT NULL, first_name text,"
    " last_name text, email text, country text, language text, version text)",
    "CREATE UNIQUE INDEX IF NOT EXISTS accounts_name_any_case ON accounts (lower(name))",
    "CREATE TABLE IF NOT EXISTS ratings (name text NOT NULL, game text NOT NULL, rating integer NOT NULL,"
    " PRIMARY KEY (name, game))",
    "CREATE TABLE IF NOT EXISTS totals (id integer PRIMARY KEY CHECK (id = 1), accounts bigint NOT NULL)",
    "INSERT INTO totals SELECT 1, count(*) FROM accounts ON CONFLICT DO NOTHING",
    // The matches whose ratings are written, so that none is rated twice. A database of older servers gets it here.
    "CREATE TABLE IF NOT EXISTS rated_matches (id text PRIMARY KEY, rated_at timestamptz NOT NULL DEFAULT now())",
    // Who is online is worth no disk write; after a crash of the database, each server tells it again.
    "CREATE UNLOGGED TABLE IF NOT EXISTS servers (id text PRIMARY KEY, expires timestamptz NOT NULL,"
    " users integer NOT NULL)",
    "CREATE UNLOGGED TABLE IF NOT EXISTS sessions (server text NOT NULL REFERENCES servers ON DELETE CASCADE,"
    " name text NOT NULL, taken boolean NOT NULL DEFAULT false, PRIMARY KEY (server, name))",
    "CREATE INDEX IF NOT EXISTS sessions_by_name ON sessions (name)",
    "CREATE INDEX IF NOT EXISTS sessions_taken ON sessions (server) WHERE taken",
};

/// Only a name taken, whatever its case, is a name taken: a unique index that an administrator added on another column
/// refuses the account as a failure.
constexpr const char* kNameIndex = "((lower(name)))";

constexpr const char* kLockAccount = "SELECT name FROM accounts WHERE name = ? FOR UPDATE";

/// A connection option as libpq reads it, in quotes.
QString quoted(QString value) {
    return "'" + value.replace('\\', "\\\\").replace('\'', "\\'") + "'";
}

/// A first connection may cross a slow network; those made again in an outage are tried once a second anyway, and one
/// that waits less finds the database sooner once it is back. libpq takes no less than 2 s.
constexpr int kConnectSeconds = 10;
constexpr int kReconnectSeconds = 2;

/// An idle connection whose host is silent is taken for lost within a minute: asked after 30 s of silence, and
/// then every 10 s, until 3 have gone unanswered.
constexpr int kKeepaliveIdleSeconds = 30;
constexpr int kKeepaliveIntervalSeconds = 10;
constexpr int kKeepalivesUnanswered = 3;

/// Hands the address's parts to the driver, which builds libpq's connection string from them.
void describe(QSqlDatabase& database, const QUrl& address, int connectSeconds) {
    if (!address.host().isEmpty()) database.setHostName(address.host());
    if (address.port() != -1) database.setPort(address.port());
    if (!address.userName().isEmpty()) database.setUserName(address.userName());
    if (!address.password().isEmpty()) database.setPassword(address.password());
    database.setDatabaseName(address.path().mid(1));

    static const QRegularExpression kKey("^[a-z_]+$");
    // A database that cannot be reached holds those who wait for it for seconds, not for the network's own timeouts;
    // one whose host vanishes while the connection is idle is found out as it next asks.
    // The bounds of the settings above hold from the connection's first statement on, those that the driver runs of
    // its own as it opens included, before the settings are run: a database that is slow then gives up in time. One
    // that is frozen then is bounded only by the connection's timeouts below.
    QStringList options{"options=" + quoted("-c lock_timeout=5s -c statement_timeout=10s"),
                        QString("connect_timeout=%1").arg(connectSeconds),
                        "tcp_user_timeout=10000",
                        "keepalives=1",
                        QString("keepalives_idle=%1").arg(kKeepaliveIdleSeconds),
                        QString("keepalives_interval=%1").arg(kKeepaliveIntervalSeconds),
                        QString("keepalives_count=%1").arg(kKeepalivesUnanswered)};
    for (const auto& [key, value] : QUrlQuery(address).queryItems(QUrl::FullyDecoded)) {
        // The driver takes ";" between options, whatever the quotes.
        if (!kKey.match(key).hasMatch() || value.contains(';')) {
            throw std::runtime_error("not a database option: " + key.toStdString());
        }
        options.append(key + "=" + quoted(value));
    }
    database.setConnectOptions(options.join(';'));
}

/// A text array as PostgreSQL reads it, for binding as one value.
QString textArray(const std::set<QString>& texts) {
    QStringList quoted;
    for (QString text : texts) quoted.append('"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"');
    return "{" + quoted.join(',') + "}";
}

/// The names that PostgreSQL gives the conditions that a statement of the server's may meet, by SQLSTATE.
constexpr std::pair<const char*, const char*> kConditions[] = {
    {"00000", "successful_completion"},
    {"01000", "warning"},
    {"01P01", "deprecated_feature"},
    {"22001", "string_data_right_truncation"},
    {"22P02", "invalid_text_representation"},
    {"23502", "not_null_violation"},
    {"23503", "foreign_key_violation"},
    {"23505", "unique_violation"},
    {"23514", "check_violation"},
    {"23P01", "exclusion_violation"},
    {"25006", "read_only_sql_transaction"},
    {"25P02", "in_failed_sql_transaction"},
    {"40001", "serialization_failure"},
    {"40P01", "deadlock_detected"},
    {"42501", "insufficient_privilege"},
    {"42703", "undefined_column"},
    {"42P01", "undefined_table"},
    {"53100", "disk_full"},
    {"55P03", "lock_not_available"},
    {"57014", "query_canceled"},
    {"57P01", "admin_shutdown"},
    {"57P02", "crash_shutdown"},
    {"P0001", "raise_exception"},
};

/// "SQLSTATE 23505 (unique_violation)": what the database met, which quotes no value.
QString condition(const QString& state) {
    QString named = "SQLSTATE " + loggable(state);
    for (const auto& [code, condition] : kConditions) {
        if (state == code) named += QString(" (%1)").arg(condition);
    }
    return named;
}

/// The failed statement's result, which the driver keeps until the query runs again, if it is libpq's.
const PGresult* pgResult(const QSqlResult* result) {
    if (!result) return nullptr;
    const QVariant handle = result->handle();
    // The driver names the type by libpq's struct.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_result*") != 0 && qstrcmp(handle.typeName(), "PGresult*") != 0)) {
        return nullptr;
    }
    return *static_cast<const PGresult* const*>(handle.constData());
}

/// libpq's connection under the driver's, if it is libpq's.
PGconn* pgConnection(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    // The driver names the type by libpq's struct.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)) {
        return nullptr;
    }
    return *static_cast<PGconn* const*>(handle.constData());
}

int seconds(std::chrono::seconds lease) {
    return static_cast<int>(lease.count());
}

}  // namespace

PostgresAccountDatabase::PostgresAccountDatabase(const QString& address, Role role, std::chrono::seconds lease,
                                                 std::shared_ptr<Shared> shared, std::shared_ptr<Line> line)
    : SqlAccountDatabase("QPSQL", kNameIndex, kLockAccount, std::move(shared), std::move(line)),
      address_(address, QUrl::StrictMode),
      role_(role),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      lease_(lease) {
    describe(database(), address_, kConnectSeconds);
    const QString shownAs = PostgresAccountStore::shown(address);
    open(shownAs, kSettings);
    hearNotices();
    if (role_ == Role::Requests) return;
    setUp(shownAs, [this] { return inTransaction([this] { return runAll(kSetUp); }) && renewLease(); });
    readCount();
}

QString PostgresAccountDatabase::refusal(const QSqlError& error, const QSqlResult* result) const {
    const PGresult* failed = pgResult(result);
    const auto field = [failed](int code) {
        const char* value = failed ? PQresultErrorField(failed, code) : nullptr;
        return value ? QString::fromUtf8(value) : QString();
    };
    QString state = field(PG_DIAG_SQLSTATE);
    if (state.isEmpty()) state = error.nativeErrorCode();  // a transaction's end: the driver keeps no result
    if (state.isEmpty()) return error.driverText().isEmpty() ? "no reason given" : error.driverText();
    QString why = condition(state);
    // Names of the schema, which an administrator chose, and no values.
    const std::pair<const char*, int> named[] = {
        {"table", PG_DIAG_TABLE_NAME}, {"column", PG_DIAG_COLUMN_NAME}, {"constraint", PG_DIAG_CONSTRAINT_NAME}};
    for (const auto& [what, code] : named) {
        if (const QString name = field(code); !name.isEmpty()) why += QString(", %1 %2").arg(what, loggable(name));
    }
    return why;
}

PostgresAccountDatabase::~PostgresAccountDatabase() {
    if (role_ == Role::Sessions) run("DELETE FROM servers WHERE id = ?", {id_});
}

void PostgresAccountDatabase::loggedIn(const QString& name) {
    here_.insert(name);
    leftUntold_.erase(name);
    readCount();  // the count of accounts: his lobby, sent already, has it at the first tick after the answer
    int ended = 0;
    const bool written = inTransaction([&] {
        if (!run("SELECT pg_advisory_xact_lock(?::integer, hashtext(?))", {kLoginLock, name}).isActive()) return false;
        const QSqlQuery taken =
            run("UPDATE sessions SET taken = true WHERE name = ? AND server <> ? AND NOT taken", {name, id_});
        ended = taken.isActive() ? taken.numRowsAffected() : 0;
        return taken.isActive() && run("INSERT INTO sessions (server, name) VALUES (?, ?)"
                                       " ON CONFLICT (server, name) DO UPDATE SET taken = false",
                                       {id_, name})
                                       .isActive();
    });
    // He is online here now, and no longer there.
    if (written) shared().elsewhere = std::max(0, shared().elsewhere - ended);
}

void PostgresAccountDatabase::loggedOut(const QString& name) {
    here_.erase(name);
    if (!run("DELETE FROM sessions WHERE server = ? AND name = ?", {id_, name}).isActive()) leftUntold_.insert(name);
}

QStringList PostgresAccountDatabase::refresh() {
    // A database that crashed has lost the lease and the sessions, which are worth no disk write, and one that
    // only lost the connection may have missed some of them: both are written again before any login may need them.
    const bool renewed =
        answering() ? renewLeaseOnce() : reconnect([this] { return renewLease() && restoreSessions(); });
    if (!renewed) return {};
    readOthers();
    readCount();
    return collectTaken();
}

bool PostgresAccountDatabase::renewLeaseOnce() {
    // After the first, whose statement is logged, the failures are counted and not logged one by one.
    const bool renewed = quietly(unrenewed_ > 0, [this] { return renewLease(); });
    if (renewed) {
        if (unrenewed_ > 0) {
            log(QString("The lease of this server is renewed again, after %1 failed renewals").arg(unrenewed_));
        }
        unrenewed_ = 0;
    } else if (answering() && unrenewed_++ == 0) {
        log("The lease of this server cannot be renewed: once it lapses, the other servers forget its users until it "
            "is; said again when it is renewed");
    }
    return renewed;
}

void PostgresAccountDatabase::reconnecting() {
    describe(database(), address_, kReconnectSeconds);
}

int PostgresAccountDatabase::socket() {
    const PGconn* connection = pgConnection(database());
    return connection ? PQsocket(connection) : -1;
}

void PostgresAccountDatabase::hearNotices() {
    PGconn* connection = pgConnection(database());
    if (!connection) return;
    // Its severity and condition alone: any text of the database's, its message as much as its DETAIL or CONTEXT, may
    // quote the values of a row.
    PQsetNoticeReceiver(
        connection,
        [](void* store, const PGresult* notice) {
            const Log& log = static_cast<const PostgresAccountDatabase*>(store)->shared().notices;
            if (!log) return;
            const auto field = [notice](int code) {
                const char* value = PQresultErrorField(notice, code);
                return QString::fromUtf8(value ? value : "");
            };
            QString severity = field(PG_DIAG_SEVERITY_NONLOCALIZED);
            if (severity.isEmpty()) severity = field(PG_DIAG_SEVERITY);
            log("The database says: " + loggable(severity, kLongestLoggedName) + ", " +
                condition(field(PG_DIAG_SQLSTATE)));
        },
        this);
}

bool PostgresAccountDatabase::renewLease() {
    const int users = static_cast<int>(here_.size());
    const QSqlQuery renewed =
        run("UPDATE servers SET expires = now() + make_interval(secs => ?::integer), users = ?"
            " WHERE id = ?",
            {seconds(lease_), users, id_});
    if (!renewed.isActive()) return false;
    if (renewed.numRowsAffected() == 1) return true;

    // New, or taken for dead by the others, who have forgotten its users: it tells them again.
    return run("INSERT INTO servers (id, expires, users) VALUES (?, now() + make_interval(secs => ?::integer), ?)",
               {id_, seconds(lease_), users})
               .isActive() &&
           restoreSessions();
}

bool PostgresAccountDatabase::restoreSessions() {
    // Those who have logged in elsewhere meanwhile are taken from here at once.
    const bool written = run("INSERT INTO sessions (server, name, taken)"
                             " SELECT ?, here.name, EXISTS (SELECT 1 FROM sessions WHERE sessions.name = here.name)"
                             " FROM unnest(?::text[]) AS here (name) ON CONFLICT (server, name) DO NOTHING",
                             {id_, textArray(here_)})
                             .isActive();
    if (!written) return false;
    if (leftUntold_.empty()) return true;
    if (!run("DELETE FROM sessions WHERE server = ? AND name = ANY (?::text[])", {id_, textArray(leftUntold_)})
             .isActive()) {
        return false;
    }
    leftUntold_.clear();
    return true;
}

void PostgresAccountDatabase::readOthers() {
    run("DELETE FROM servers WHERE expires < now()");
    // One whom a later login has taken from his server is no longer online there, though that server may not know it
    // yet. Read at one moment, the two agree, but for the logins there since that server's last refresh: one of them
    // that is taken already would take the difference below nothing.
    QSqlQuery others =
        run("SELECT (SELECT coalesce(sum(users), 0) FROM servers WHERE id <> ?)"
            " - (SELECT count(*) FROM sessions WHERE taken AND server <> ?)",
            {id_, id_});
    if (others.next()) shared().elsewhere = std::max(0, others.value(0).toInt());
}

QStringList PostgresAccountDatabase::collectTaken() {
    QStringList taken;
    const bool collected = inTransaction([&] {
        QSqlQuery rows = run("DELETE FROM sessions WHERE server = ? AND taken RETURNING name", {id_});
        if (!rows.isActive()) return false;
        while (rows.next()) taken.append(rows.value(0).toString());
        if (taken.isEmpty()) return true;
        // The others stop counting them when their sessions go, not a refresh later.
        const auto staying = std::ranges::count_if(here_, [&](const QString& name) { return !taken.contains(name); });
        return run("UPDATE servers SET users = ? WHERE id = ?", {static_cast<int>(staying), id_}).isActive();
    });
    if (!collected) return {};
    for (const QString& name : taken) here_.erase(name);
    return taken;
}

}  // namespace velmora::server
