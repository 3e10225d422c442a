/*
 * Chooses the store by the form of its address: whatever PostgresAccountStore does not claim is
 * passed to SQLite unchanged.
 */
#include "server/account_store.h"

#include "server/postgres_account_store.h"
#include "server/sqlite_account_store.h"

namespace velmora::server {

std::unique_ptr<AccountStore> openAccountStore(const QString& database) {
    if (PostgresAccountStore::isAddress(database)) return std::make_unique<PostgresAccountStore>(database);
    return std::make_unique<SqliteAccountStore>(database);
}

}  // namespace velmora::server
