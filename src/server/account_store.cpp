#include "server/account_store.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

#include "core/log.h"

namespace velmora::server {
namespace {

constexpr const char* kSetUp[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",
    "CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT NOT NULL,"
    " first_name TEXT, last_name TEXT, email TEXT, country TEXT, language TEXT, version TEXT)",
    "CREATE TABLE IF NOT EXISTS ratings (name TEXT NOT NULL, game TEXT NOT NULL, rating INTEGER NOT NULL,"
    " PRIMARY KEY (name, game))",
};

/// SQLite would make the file readable by all. Its journals take the permissions that the database has.
void createForOwnerOnly(const QString& path) {
    QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

AccountStore::Connection::Connection() {
    static int made = 0;
    database = QSqlDatabase::addDatabase("QSQLITE", "accounts" + QString::number(++made));
}

AccountStore::Connection::~Connection() {
    const QString name = database.connectionName();
    database = {};
    QSqlDatabase::removeDatabase(name);
}

AccountStore::AccountStore(const QString& path) {
    if (path != kInMemory) createForOwnerOnly(path);
    connection_.database.setDatabaseName(path);
    const auto succeeds = [this](const char* sql) { return run(sql).isActive(); };
    if (!connection_.database.open() || !std::ranges::all_of(kSetUp, succeeds)) {
        throw std::runtime_error("cannot open the database " + path.toStdString());
    }
    QSqlQuery counted = run("SELECT count(*) FROM accounts");
    if (counted.next()) count_ = counted.value(0).toInt();
}

protocol::RegistrationAnswer AccountStore::create(const Account& account) {
    const QSqlQuery inserted =
        run("INSERT INTO accounts VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (name) DO NOTHING",
            {account.name, QString::fromLatin1(account.passwordHash), account.firstName, account.lastName,
             account.email, account.country, account.language, account.version});
    if (!inserted.isActive()) return protocol::RegistrationAnswer::Failed;
    if (inserted.numRowsAffected() == 0) return protocol::RegistrationAnswer::NameTaken;
    ++count_;
    return protocol::RegistrationAnswer::Created;
}

std::optional<Account> AccountStore::find(const QString& name) const {
    QSqlQuery row =
        run("SELECT name, password_hash, first_name, last_name, email, country, language, version"
            " FROM accounts WHERE name = ?",
            {name});
    const auto text = [&row](int column) { return row.value(column).toString(); };
    if (!row.next() || text(0) != name) return std::nullopt;
    return Account{name, text(1).toLatin1(), text(2), text(3), text(4), text(5), text(6), text(7)};
}

bool AccountStore::setPasswordHash(const QString& name, const QByteArray& hash) {
    const QSqlQuery updated =
        run("UPDATE accounts SET password_hash = ? WHERE name = ?", {QString::fromLatin1(hash), name});
    return updated.isActive() && updated.numRowsAffected() == 1;
}

std::optional<int> AccountStore::rating(const QString& name, const QString& game) const {
    QSqlQuery row = run("SELECT rating FROM ratings WHERE name = ? AND game = ?", {name, game});
    return row.next() ? std::optional(row.value(0).toInt()) : std::nullopt;
}

bool AccountStore::setRatings(const QString& game, const std::map<QString, int>& ratings) {
    const auto written = [&](const auto& entry) {
        return run("REPLACE INTO ratings VALUES (?, ?, ?)", {entry.first, game, entry.second}).isActive();
    };
    QSqlDatabase& database = connection_.database;
    if (database.transaction() && std::ranges::all_of(ratings, written) && database.commit()) return true;
    database.rollback();
    return false;
}

QSqlQuery AccountStore::run(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(connection_.database);
    query.setForwardOnly(true);
    const bool prepared = query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!prepared || !query.exec()) traceError("AccountStore", query.lastError().text());
    return query;
}

}  // namespace velmora::server
