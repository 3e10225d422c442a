/*
 * Keeps accounts and ratings in SQL tables over one Qt connection, which each store registers
 * under a name of its own. Every statement goes through `run`, which logs a failure and hands back
 * an inactive query, so callers test `isActive` instead of catching anything. Changes that must
 * hold together go through `inTransaction`, which commits only if its steps all report success.
 * The number of accounts is kept twice, in the table `totals` and in `count_`, and `create` raises
 * both.
 */
#include "server/sql_account_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

#include "core/log.h"

namespace velmora::server {

SqlAccountStore::Connection::Connection(const QString& driver) {
    static int made = 0;
    database = QSqlDatabase::addDatabase(driver, "accounts" + QString::number(++made));
}

// Qt wants no handle left on a connection when it is removed, so the member is emptied first. The
// name is read before that, since an empty handle no longer knows it.
SqlAccountStore::Connection::~Connection() {
    const QString name = database.connectionName();
    database = {};
    QSqlDatabase::removeDatabase(name);
}

SqlAccountStore::SqlAccountStore(const QString& driver, QString lockAccount)
    : connection_(driver), lockAccount_(std::move(lockAccount)) {}

SqlAccountStore::~SqlAccountStore() = default;

void SqlAccountStore::open(const QString& shownAs, std::span<const char* const> settings) {
    // Only the pointers are kept, so the strings must live as long as the store: `reopen` runs
    // them again on the new connection.
    settings_.assign(settings.begin(), settings.end());
    if (!database().open() || !runAll(settings_)) {
        const QString why = database().lastError().text();
        throw std::runtime_error("cannot open the database " + shownAs.toStdString() +
                                 (why.trimmed().isEmpty() ? "" : ": " + why.trimmed().toStdString()));
    }
}

bool SqlAccountStore::reopen() {
    database().close();
    return database().open() && runAll(settings_);
}

protocol::RegistrationAnswer SqlAccountStore::create(const Account& account) {
    bool created = false;
    const bool written = inTransaction([&] {
        const QSqlQuery inserted =
            run("INSERT INTO accounts (name, password_hash, first_name, last_name, email, country, language, version)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                {account.name, QString::fromLatin1(account.passwordHash), account.firstName, account.lastName,
                 account.email, account.country, account.language, account.version});
        // A conflict is no error: the query stays active but touches 0 rows, so `created` stays
        // false, the total is left alone and the transaction still commits.
        created = inserted.isActive() && inserted.numRowsAffected() == 1;
        return inserted.isActive() && (!created || run("UPDATE totals SET accounts = accounts + 1").isActive());
    });
    // Asked first, because `created` may be true although the commit failed.
    if (!written) return protocol::RegistrationAnswer::Failed;
    if (!created) return protocol::RegistrationAnswer::NameTaken;
    ++count_;
    return protocol::RegistrationAnswer::Created;
}

std::optional<Account> SqlAccountStore::find(const QString& name) const {
    QSqlQuery row =
        run("SELECT name, password_hash, first_name, last_name, email, country, language, version"
            " FROM accounts WHERE name = ?",
            {name});
    const auto text = [&row](int column) { return row.value(column).toString(); };
    // The name must match exactly, even if the database compares names more loosely.
    if (!row.next() || text(0) != name) return std::nullopt;
    return Account{name, text(1).toLatin1(), text(2), text(3), text(4), text(5), text(6), text(7)};
}

bool SqlAccountStore::setPasswordHash(const QString& name, const QByteArray& hash) {
    const QSqlQuery updated =
        run("UPDATE accounts SET password_hash = ? WHERE name = ?", {QString::fromLatin1(hash), name});
    return updated.isActive() && updated.numRowsAffected() == 1;
}

// No rating and a failed query both give nullopt.
std::optional<int> SqlAccountStore::rating(const QString& name, const QString& game) const {
    QSqlQuery row = run("SELECT rating FROM ratings WHERE name = ? AND game = ?", {name, game});
    return row.next() ? std::optional(row.value(0).toInt()) : std::nullopt;
}

bool SqlAccountStore::updateRatings(const QString& game, const QStringList& names, const RatingChange& change) {
    // Every server takes the locks in the same order, so that no two wait for each other.
    QStringList inOrder = names;
    inOrder.sort();
    const auto read = [&](Ratings& ratings) {
        for (const QString& name : inOrder) {
            if (!lockAccount_.isEmpty() && !run(lockAccount_, {name}).isActive()) return false;
            QSqlQuery row = run("SELECT rating FROM ratings WHERE name = ? AND game = ?", {name, game});
            // Unlike in `rating`, a failed read must not pass for a player without a rating, or
            // `change` would reckon from a wrong start.
            if (!row.isActive()) return false;
            ratings[name] = row.next() ? std::optional(row.value(0).toInt()) : std::nullopt;
        }
        return true;
    };
    const auto written = [&](const auto& entry) {
        return run("INSERT INTO ratings (name, game, rating) VALUES (?, ?, ?)"
                   " ON CONFLICT (name, game) DO UPDATE SET rating = excluded.rating",
                   {entry.first, game, entry.second})
            .isActive();
    };
    return inTransaction([&] {
        Ratings ratings;
        // `change` sees the ratings only once all are read, and the first write that fails undoes
        // those before it.
        return read(ratings) && std::ranges::all_of(change(ratings), written);
    });
}

QSqlQuery SqlAccountStore::run(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(connection_.database);
    query.setForwardOnly(true);
    // PostgreSQL prepares only queries, not settings or definitions, and one with nothing to bind needs no preparing.
    if (values.isEmpty()) {
        if (!query.exec(sql)) traceError("AccountStore", query.lastError().text());
        return query;
    }
    const bool prepared = query.prepare(sql);
    // Values bind by position, so their order must be that of the question marks.
    for (const QVariant& value : values) query.addBindValue(value);
    if (!prepared || !query.exec()) traceError("AccountStore", query.lastError().text());
    return query;
}

bool SqlAccountStore::runAll(std::span<const char* const> statements) const {
    return std::ranges::all_of(statements, [this](const char* sql) { return run(sql).isActive(); });
}

bool SqlAccountStore::inTransaction(const std::function<bool()>& steps) {
    // A failed commit counts as failure too, so callers touch their own state only after true.
    if (database().transaction() && steps() && database().commit()) return true;
    database().rollback();
    return false;
}

void SqlAccountStore::readCount() {
    QSqlQuery counted = run("SELECT accounts FROM totals");
    // If the read fails, the earlier count stays.
    if (counted.next()) count_ = counted.value(0).toInt();
}

}  // namespace velmora::server
