#pragma once

#include "server/accounts/sql_account_database.h"

namespace velmora::server {

/// A player base in a SQLite file, which this server has to itself: it alone knows who is online.
class SqliteAccountDatabase : public SqlAccountDatabase {
public:
    /// Opens the database, creating it if need be. Throws std::runtime_error if it cannot.
    SqliteAccountDatabase(const QString& path, std::shared_ptr<Shared> shared,
                          std::shared_ptr<Line> line = std::make_shared<Line>());
};

}  // namespace velmora::server
