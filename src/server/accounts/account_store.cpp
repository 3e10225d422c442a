/*
 * Opens the account store that suits the address, with SQLite taking whatever is not a PostgreSQL
 * one.
 */
#include "server/accounts/account_store.h"

#include "server/accounts/postgres_account_store.h"
#include "server/accounts/sqlite_account_store.h"

namespace velmora::server {

std::unique_ptr<AccountStore> openAccountStore(const QString& database, AccountStore::Post post,
                                               AccountStore::Log log) {
    if (PostgresAccountStore::isAddress(database)) {
        // Moved only inside the branch that returns, so the SQLite store below still receives both
        // callbacks intact.
        return std::make_unique<PostgresAccountStore>(database, std::move(post), std::move(log));
    }
    return std::make_unique<SqliteAccountStore>(database, std::move(post), std::move(log));
}

}  // namespace velmora::server
