#pragma once

#include <chrono>

#include "server/accounts/threaded_account_store.h"

namespace velmora::server {

/// A player base in PostgreSQL, which several servers share, on a few connections: one for the logins and the
/// refreshes, and the others for the players' requests and the ratings.
class PostgresAccountStore final : public ThreadedAccountStore {
public:
    /// How long the others count this server's users after its last refresh.
    static constexpr std::chrono::seconds kLease{15};

    /// Besides that of the logins. Each takes its share of the players' requests as it is free, so that one slow
    /// statement does not hold up the others.
    static constexpr int kRequestConnections = 3;

    /// Whether this is a PostgreSQL address rather than a file name.
    static bool isAddress(const QString& database);

    /// The address without its passwords, the account's and that of the client's key (sslpassword), fit for a log.
    static QString shown(const QString& address);

    /// An address that does not parse, as it was given but for its passwords, which are taken out as far as they can
    /// be told: before the host, and in the query.
    static QString shownAsGiven(const QString& address);

    /// `address` is a URI (postgresql://user:password@host:port/database?option=value) in the form that libpq reads;
    /// the password may instead come from PGPASSWORD or ~/.pgpass. With no `post`, one connection answers every call
    /// before it returns. Throws std::runtime_error if it cannot connect.
    explicit PostgresAccountStore(const QString& address, Post post = {}, Log log = {},
                                  std::chrono::seconds lease = kLease, int mostWaiting = kMostWaiting,
                                  std::chrono::milliseconds longestCall = kLongestCall,
                                  std::chrono::milliseconds timeToFinish = kTimeToFinish);
};

}  // namespace velmora::server
