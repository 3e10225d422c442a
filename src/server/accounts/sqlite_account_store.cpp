#include "server/accounts/sqlite_account_store.h"

#include "server/accounts/sqlite_account_database.h"

namespace velmora::server {

// One connection for every call: SQLite takes one writer at a time anyway.
SqliteAccountStore::SqliteAccountStore(const QString& path, Post post, Log log, int mostWaiting)
    : ThreadedAccountStore(
          [path](std::shared_ptr<Shared> shared, std::shared_ptr<Line> line, bool) {
              return std::make_unique<SqliteAccountDatabase>(path, std::move(shared), std::move(line));
          },
          0, std::move(post), std::move(log), mostWaiting) {}

}  // namespace velmora::server
