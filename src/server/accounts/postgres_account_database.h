#pragma once

#include <QUrl>
#include <chrono>
#include <set>

#include "server/accounts/sql_account_database.h"

namespace velmora::server {

/// A connection to a player base in PostgreSQL, which several servers share. Each server holds a lease, which it
/// renews on every refresh; the others count its users while the lease runs, and forget them once it has lapsed, so
/// that a server that was killed holds nobody for long.
class PostgresAccountDatabase final : public SqlAccountDatabase {
public:
    /// A server's first connection sets the tables up, holds the lease and tells who is online here; the others only
    /// ask and write accounts and ratings.
    enum class Role { Sessions, Requests };

    /// `address` is checked already (PostgresAccountStore). Throws std::runtime_error if it cannot connect.
    PostgresAccountDatabase(const QString& address, Role role, std::chrono::seconds lease,
                            std::shared_ptr<Shared> shared, std::shared_ptr<Line> line = std::make_shared<Line>());

    /// Gives the lease back, and with it this server's users.
    ~PostgresAccountDatabase() override;

    void loggedIn(const QString& name) override;
    void loggedOut(const QString& name) override;
    QStringList refresh() override;

protected:
    /// The statement's SQLSTATE and the table, column and constraint that PostgreSQL names, from the fields of its
    /// error; never its message, which may quote the row (DETAIL: Failing row contains ...).
    QString refusal(const QSqlError& error, const QSqlResult* result) const override;

private:
    /// Has what the database says on the connection, such as its warning as it shuts down, written to the log rather
    /// than by libpq to the standard error. For each new connection.
    void hearNotices();
    int socket() override;
    void reconnecting() override;
    void reconnected() override { hearNotices(); }

    bool renewLease();
    /// Renews the lease while the database answers, and says once if it cannot, as a trigger or a right taken away may
    /// keep it from it, and once when it can again.
    bool renewLeaseOnce();

    /// Writes a session for each of this server's users who has none, as after the database lost them, and removes
    /// those of users who left while it could not be told.
    bool restoreSessions();

    void readOthers();
    QStringList collectTaken();

    const QUrl address_;
    const Role role_;
    const QString id_;  ///< This run of this server.
    const std::chrono::seconds lease_;
    std::set<QString> here_;
    std::set<QString> leftUntold_;  ///< Gone from here, but their sessions are still in the database.
    int unrenewed_ = 0;             ///< Renewals that failed in a row while the database answered.
};

}  // namespace velmora::server
