#include "server/accounts/sql_account_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::server {
namespace {

using std::chrono::steady_clock;

}  // namespace

QString SqlAccountDatabase::reason(const QSqlError& error) {
    QString text = error.databaseText().simplified();
    if (text.endsWith(" ()")) text.chop(3);  // the driver's place for an error code that the database did not give
    if (text.isEmpty()) text = error.driverText().simplified();
    return text.isEmpty() ? "no reason given" : text;
}

QString SqlAccountDatabase::refusal(const QSqlError& error, const QSqlResult*) const {
    return reason(error);
}

namespace {

/// The start of a statement, enough to tell which one failed. Its values are bound, so it holds none.
QString statementShown(const QString& sql) {
    constexpr int kShown = 60;
    const QString text = sql.simplified();
    return text.size() <= kShown ? text : text.left(kShown) + "...";
}

}  // namespace

SqlAccountDatabase::Connection::Connection(const QString& driver) {
    // Made on the store's threads, several at once.
    static std::atomic<int> made = 0;
    database = QSqlDatabase::addDatabase(driver, "accounts" + QString::number(++made));
}

SqlAccountDatabase::Connection::~Connection() {
    const QString name = database.connectionName();
    database = {};
    QSqlDatabase::removeDatabase(name);
}

bool SqlAccountDatabase::Shared::down() const {
    const std::scoped_lock lock(mutex_);
    return since_.has_value();
}

int SqlAccountDatabase::Shared::generation() const {
    const std::scoped_lock lock(mutex_);
    return generation_;
}

bool SqlAccountDatabase::Shared::lose() {
    const std::scoped_lock lock(mutex_);
    if (since_) return false;
    since_ = steady_clock::now();
    return true;
}

steady_clock::duration SqlAccountDatabase::Shared::restore() {
    const std::scoped_lock lock(mutex_);
    ++generation_;
    return steady_clock::now() - *std::exchange(since_, std::nullopt);
}

SqlAccountDatabase::SqlAccountDatabase(const QString& driver, QString nameIndex, QString lockAccount,
                                       std::shared_ptr<Shared> shared, std::shared_ptr<Line> line)
    : connection_(driver),
      line_(std::move(line)),
      nameIndex_(std::move(nameIndex)),
      lockAccount_(std::move(lockAccount)),
      shared_(std::move(shared)),
      generation_(shared_->generation()) {}

SqlAccountDatabase::~SqlAccountDatabase() {
    line_->reach(-1);
}

SqlAccountDatabase::Line::~Line() {
    if (socket_ >= 0) ::close(socket_);
}

std::optional<steady_clock::time_point> SqlAccountDatabase::Line::since() const {
    const std::scoped_lock lock(mutex_);
    return since_;
}

bool SqlAccountDatabase::Line::hangUp(steady_clock::time_point since, const std::function<void()>& before) {
    const std::scoped_lock lock(mutex_);
    if (since_ != since) return false;
    since_.reset();
    if (socket_ < 0) return false;
    if (before) before();
    // The blocked read then fails at once: the duplicate shares the connection with the driver's socket.
    return ::shutdown(socket_, SHUT_RDWR) == 0;
}

void SqlAccountDatabase::Line::idle() {
    const std::scoped_lock lock(mutex_);
    since_.reset();
}

void SqlAccountDatabase::Line::begin() {
    const std::scoped_lock lock(mutex_);
    since_ = steady_clock::now();
}

void SqlAccountDatabase::Line::reach(int socket) {
    const int duplicate = socket >= 0 ? ::fcntl(socket, F_DUPFD_CLOEXEC, 0) : -1;
    const std::scoped_lock lock(mutex_);
    if (socket_ >= 0) ::close(socket_);
    socket_ = duplicate;
}

bool SqlAccountDatabase::openConnection() {
    line_->begin();
    if (!database().open()) return false;
    line_->reach(socket());
    return true;
}

void SqlAccountDatabase::closeConnection() {
    line_->reach(-1);
    database().close();
}

void SqlAccountDatabase::open(const QString& shownAs, std::span<const char* const> settings) {
    settings_.assign(settings.begin(), settings.end());
    opening("cannot open the database " + shownAs.toStdString(), [this] {
        if (openConnection()) return runAll(settings_);
        opening_ = reason(database().lastError());
        return false;
    });
}

void SqlAccountDatabase::setUp(const QString& shownAs, const std::function<bool()>& steps) {
    opening("cannot set up the database " + shownAs.toStdString(), steps);
}

void SqlAccountDatabase::opening(const std::string& failure, const std::function<bool()>& steps) {
    opening_.emplace();
    const bool done = steps();
    const QString why = *std::exchange(opening_, std::nullopt);
    if (!done) throw std::runtime_error(failure + (why.isEmpty() ? "" : ": " + why.toStdString()));
}

bool SqlAccountDatabase::reconnect(const std::function<bool()>& restore) {
    if (!shared_->down()) return true;
    reconnecting_ = true;
    closeConnection();
    reconnecting();
    // Refused at once when the database's host is up but the database is not; a host that is gone has each attempt
    // wait for the connection's timeout, on this thread alone.
    const bool back = openConnection() && runAll(settings_) && (reconnected(), restore());
    reconnecting_ = false;
    if (!back) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(shared_->restore());
    generation_ = shared_->generation();
    log(QString("The database answers again, after %1 s; logins are taken again").arg(seconds.count()));
    return true;
}

void SqlAccountDatabase::catchUp() {
    if (shared_->down()) return;
    const int generation = shared_->generation();
    if (generation_ == generation) return;
    generation_ = generation;
    reconnecting_ = true;
    closeConnection();
    reconnecting();
    const bool back = openConnection() && runAll(settings_);
    if (back) reconnected();
    reconnecting_ = false;
    if (!back && !database().isOpen()) failed("(connecting)", database().lastError());
}

protocol::RegistrationAnswer SqlAccountDatabase::create(const Account& account) {
    bool created = false;
    const bool written = inTransaction([&] {
        const QSqlQuery inserted =
            run("INSERT INTO accounts (name, password_hash, first_name, last_name, email, country, language, version)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT " +
                    nameIndex_ + " DO NOTHING",
                {account.name, QString::fromLatin1(account.passwordHash), account.firstName, account.lastName,
                 account.email, account.country, account.language, account.version});
        created = inserted.isActive() && inserted.numRowsAffected() == 1;
        return inserted.isActive() && (!created || run("UPDATE totals SET accounts = accounts + 1").isActive());
    });
    if (!written) return protocol::RegistrationAnswer::Failed;
    if (!created) return protocol::RegistrationAnswer::NameTaken;
    ++shared_->count;
    return protocol::RegistrationAnswer::Created;
}

Lookup SqlAccountDatabase::find(const QString& name) const {
    // One statement: over a network each costs round trips, and a crowd of logins waits on them.
    QSqlQuery rows = run(
        "SELECT accounts.name, password_hash, first_name, last_name, email, country, language, version, game, rating"
        " FROM accounts LEFT JOIN ratings ON ratings.name = accounts.name WHERE accounts.name = ?",
        {name});
    if (!rows.isActive()) return {.answered = false};
    const auto text = [&rows](int column) { return rows.value(column).toString(); };
    if (!rows.next() || text(0) != name) return {};
    Account account{name, text(1).toLatin1(), text(2), text(3), text(4), text(5), text(6), text(7), {}};
    constexpr int kGame = 8;
    constexpr int kRating = 9;
    do {
        if (!rows.isNull(kGame)) account.ratings[text(kGame)] = rows.value(kRating).toInt();
    } while (rows.next());
    return {std::move(account)};
}

bool SqlAccountDatabase::setPasswordHash(const QString& name, const QByteArray& hash) {
    const QSqlQuery updated =
        run("UPDATE accounts SET password_hash = ? WHERE name = ?", {QString::fromLatin1(hash), name});
    return updated.isActive() && updated.numRowsAffected() == 1;
}

std::optional<SqlAccountDatabase::Ratings> SqlAccountDatabase::readRatings(const QStringList& names,
                                                                           const QString& game, bool lock) const {
    // Every server takes the locks in the same order, so that no two wait for each other.
    QStringList inOrder = names;
    inOrder.sort();
    Ratings ratings;
    for (const QString& name : inOrder) {
        if (lock && !lockAccount_.isEmpty() && !run(lockAccount_, {name}).isActive()) return std::nullopt;
        QSqlQuery row = run("SELECT rating FROM ratings WHERE name = ? AND game = ?", {name, game});
        if (!row.isActive()) return std::nullopt;
        ratings[name] = row.next() ? std::optional(row.value(0).toInt()) : std::nullopt;
    }
    return ratings;
}

std::optional<SqlAccountDatabase::Ratings> SqlAccountDatabase::updateRatings(const QString& match, const QString& game,
                                                                             const QStringList& names,
                                                                             const AccountStore::RatingChange& change) {
    const auto written = [&](const auto& entry) {
        return run("INSERT INTO ratings (name, game, rating) VALUES (?, ?, ?)"
                   " ON CONFLICT (name, game) DO UPDATE SET rating = excluded.rating",
                   {entry.first, game, entry.second})
            .isActive();
    };
    std::optional<Ratings> after;
    const bool done = inTransaction([&] {
        // Taken first: a server that rates the same match meanwhile waits here, and then finds it rated.
        const QSqlQuery kept = run("INSERT INTO rated_matches (id) VALUES (?) ON CONFLICT DO NOTHING", {match});
        if (!kept.isActive()) return false;
        // Rated before, by a try whose answer was lost: the ratings are as that one left them, or as they have
        // become since.
        if (kept.numRowsAffected() == 0) return (after = readRatings(names, game, false)).has_value();
        const std::optional<Ratings> before = readRatings(names, game, true);
        if (!before) return false;
        const std::map<QString, int> changed = change(*before);
        if (!std::ranges::all_of(changed, written)) return false;
        after = before;
        for (const auto& [name, rating] : changed) (*after)[name] = rating;
        return true;
    });
    return done ? after : std::nullopt;
}

QSqlQuery SqlAccountDatabase::run(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(connection_.database);
    query.setForwardOnly(true);
    if (shared_->down() && !reconnecting_) return query;
    line_->begin();
    // PostgreSQL prepares only queries, not settings or definitions, and one with nothing to bind needs no preparing.
    if (values.isEmpty()) {
        if (!query.exec(sql)) failed(sql, query.lastError(), query.result());
        return query;
    }
    const bool prepared = query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!prepared || !query.exec()) failed(sql, query.lastError(), query.result());
    return query;
}

void SqlAccountDatabase::failed(const QString& sql, const QSqlError& error, const QSqlResult* result) const {
    if (opening_) {
        if (opening_->isEmpty()) *opening_ = reason(error);  // the first, which the others follow from
        return;
    }
    if (shared_->down()) return;  // while connecting again: it has been said
    // The driver asks the connection itself, which knows once a call has found it closed.
    if (connection_.database.isOpen()) {
        if (quiet_) return;
        log("A statement failed in the database (" + statementShown(sql) + "): " + refusal(error, result));
        return;
    }
    if (!shared_->lose()) return;  // found by another connection meanwhile
    log("The connection to the database is lost (" + reason(error) +
        "); until it is back, logins and registrations are turned away and matches wait to be rated");
}

bool SqlAccountDatabase::runAll(std::span<const char* const> statements) const {
    return std::ranges::all_of(statements, [this](const char* sql) { return run(sql).isActive(); });
}

bool SqlAccountDatabase::quietly(bool quiet, const std::function<bool()>& steps) {
    const bool before = std::exchange(quiet_, quiet);
    const bool done = steps();
    quiet_ = before;
    return done;
}

bool SqlAccountDatabase::inTransaction(const std::function<bool()>& steps) {
    if (shared_->down() && !reconnecting_) return false;
    line_->begin();
    if (!database().transaction()) {
        failed("BEGIN", database().lastError());
        return false;
    }
    if (steps()) {
        line_->begin();
        if (database().commit()) return true;
        failed("COMMIT", database().lastError());
    }
    // A connection found lost has taken its transaction with it, and has nothing to roll back.
    if (!database().isOpen()) return false;
    line_->begin();
    database().rollback();
    return false;
}

void SqlAccountDatabase::readCount() {
    QSqlQuery counted = run("SELECT accounts FROM totals");
    if (counted.next()) shared_->count = counted.value(0).toInt();
}

}  // namespace velmora::server
