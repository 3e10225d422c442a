#pragma once

#include "server/accounts/threaded_account_store.h"

namespace velmora::server {

/// A player base in a SQLite file, which this server has to itself: it alone knows who is online. One thread of its
/// own writes it.
class SqliteAccountStore final : public ThreadedAccountStore {
public:
    static constexpr const char* kInMemory = ":memory:";

    /// Opens the database, creating it if need be. With no `post`, every call answers before it returns. Throws
    /// std::runtime_error if it cannot.
    explicit SqliteAccountStore(const QString& path, Post post = {}, Log log = {}, int mostWaiting = kMostWaiting);
};

}  // namespace velmora::server
