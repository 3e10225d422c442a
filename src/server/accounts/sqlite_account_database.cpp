#include "server/accounts/sqlite_account_database.h"

#include <QFile>
#include <stdexcept>

namespace velmora::server {
namespace {

constexpr const char* kSettings[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",
};

constexpr const char* kSetUp[] = {
    "CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT NOT NULL,"
    " first_name TEXT, last_name TEXT, email TEXT, country TEXT, language TEXT, version TEXT)",
    "CREATE TABLE IF NOT EXISTS ratings (name TEXT NOT NULL, game TEXT NOT NULL, rating INTEGER NOT NULL,"
    " PRIMARY KEY (name, game))",
    "CREATE TABLE IF NOT EXISTS totals (id INTEGER PRIMARY KEY CHECK (id = 1), accounts INTEGER NOT NULL)",
    // A file of an older server has accounts but no totals.
    "INSERT INTO totals SELECT 1, count(*) FROM accounts WHERE true ON CONFLICT DO NOTHING",
    // The matches whose ratings are written, so that none is rated twice. A file of an older server gets it here.
    "CREATE TABLE IF NOT EXISTS rated_matches (id TEXT PRIMARY KEY, rated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",
};

/// SQLite would make the file readable by all. Its journals take the permissions that the database has.
void createForOwnerOnly(const QString& path) {
    QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

// Its connection is the file's only one, so a transaction has nobody else to lock out of an account.
SqliteAccountDatabase::SqliteAccountDatabase(const QString& path, std::shared_ptr<Shared> shared,
                                             std::shared_ptr<Line> line)
    : SqlAccountDatabase("QSQLITE", "(name)", {}, std::move(shared), std::move(line)) {
    if (path != ":memory:") createForOwnerOnly(path);
    database().setDatabaseName(path);
    open(path, kSettings);
    setUp(path, [this] { return inTransaction([this] { return runAll(kSetUp); }); });
    readCount();
}

}  // namespace velmora::server
