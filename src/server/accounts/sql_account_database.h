#pragma once

#include <QSqlDatabase>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/accounts/account_store.h"

class QSqlError;
class QSqlQuery;
class QSqlResult;

namespace velmora::server {

/// Accounts and ratings on one Qt SQL connection, which belongs to the thread that made it: every call is made there.
/// Each database sets its tables up, says how a row is locked, and keeps its own account of who is online. The calls
/// are those of AccountStore, which runs them on threads of its own, and answer at once.
///
/// A database that is reached over a network may stop answering. From the first call on any connection of a store
/// that finds its connection lost until a new one stands, every call on every connection of the store fails at once,
/// without waiting for the network, and says so: a lookup is unanswered, a write unwritten. The outage is logged once
/// as it begins and once as it ends.
class SqlAccountDatabase {
public:
    using Log = AccountStore::Log;
    using Ratings = AccountStore::Ratings;

    /// What the connections of one store share: whether the database answers, the counts for the lobby, and the log.
    class Shared {
    public:
        /// Both may be called on any of the connections' threads. `notices` hears what the database says on a
        /// connection, where it has a way to say it; with none, nobody does.
        Shared(Log log, Log notices) : log(std::move(log)), notices(std::move(notices)) {}

        bool down() const;
        /// Each time that the database answers again, the connections made before are made again.
        int generation() const;

        const Log log;
        const Log notices;
        std::atomic<int> count = 0;
        std::atomic<int> elsewhere = 0;

    private:
        friend SqlAccountDatabase;

        /// False if the outage had begun already.
        bool lose();
        std::chrono::steady_clock::duration restore();

        mutable std::mutex mutex_;
        std::optional<std::chrono::steady_clock::time_point> since_;
        int generation_ = 0;
    };

    /// Where another thread sees since when the statement under way on a connection has waited, and may end it at
    /// once, as a lost connection ends, for a database that holds it without an answer: its host frozen, or gone after
    /// it took the statement, while the network keeps the connection up. Made before the connection, and outlives
    /// it; ends nothing once it has closed, nor while it opens, as the driver gives its socket only once it is open,
    /// nor where the driver gives none.
    class Line {
    public:
        Line() = default;
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        ~Line();

        /// When the statement under way began; none between calls, and none once it has been ended from here.
        std::optional<std::chrono::steady_clock::time_point> since() const;

        /// Ends the statement under way if it is still the one that began `since`, and calls `before` just before it
        /// does, so that what that says comes before what the statement's failure says. False if there was nothing to
        /// end.
        bool hangUp(std::chrono::steady_clock::time_point since, const std::function<void()>& before = {});

        /// Once a call is over: nothing waits until the next statement.
        void idle();

    private:
        friend SqlAccountDatabase;
        /// A statement, or the opening of the connection, begins.
        void begin();
        /// Keeps a duplicate of the connection's socket, closing the one before: the driver closes its own as it finds
        /// the connection lost, and its number may then name another's socket, while the duplicate stays this one's.
        void reach(int socket);

        mutable std::mutex mutex_;
        int socket_ = -1;
        std::optional<std::chrono::steady_clock::time_point> since_;
    };

    SqlAccountDatabase(const SqlAccountDatabase&) = delete;
    SqlAccountDatabase& operator=(const SqlAccountDatabase&) = delete;
    virtual ~SqlAccountDatabase();

    protocol::RegistrationAnswer create(const Account& account);
    Lookup find(const QString& name) const;
    bool setPasswordHash(const QString& name, const QByteArray& hash);
    std::optional<Ratings> updateRatings(const QString& match, const QString& game, const QStringList& names,
                                         const AccountStore::RatingChange& change);

    virtual void loggedIn(const QString&) {}
    virtual void loggedOut(const QString&) {}
    virtual QStringList refresh() { return {}; }

    /// Whether the database answers, as far as the calls so far on any connection have found.
    bool answering() const { return !shared_->down(); }

    /// Before each call: a connection that stood through an outage that another found, and that the database may
    /// have ended meanwhile, is made again.
    void catchUp();

protected:
    /// `nameIndex` is what keeps names unique whatever their case, as ON CONFLICT names it: "(name)". `lockAccount`
    /// takes a name and keeps every other connection from writing that account until the transaction ends; it is
    /// empty where a transaction shuts out all other writers anyway.
    SqlAccountDatabase(const QString& driver, QString nameIndex, QString lockAccount, std::shared_ptr<Shared> shared,
                       std::shared_ptr<Line> line);

    QSqlDatabase& database() { return connection_.database; }

    /// The database's reason, on one line (libpq's span several), else the driver's: what a start that fails, or an
    /// outage, says.
    static QString reason(const QSqlError& error);

    /// Why the database refused a statement, as the log may say it: never a text that may quote the values of a row,
    /// which hold a password's hash. `result` is the failed statement's, where there is one. This reason is the
    /// database's message, which SQLite words without the values.
    virtual QString refusal(const QSqlError& error, const QSqlResult* result) const;

    /// Opens the connection that the caller has described, and runs `settings`, which last as long as it does.
    /// Throws std::runtime_error, naming the database as `shownAs`, if it cannot.
    void open(const QString& shownAs, std::span<const char* const> settings = {});

    /// Runs `steps`, which make the tables; throws std::runtime_error, with the database's reason, if they fail.
    void setUp(const QString& shownAs, const std::function<bool()>& steps);

    /// During an outage: connects again, and then runs `restore`, before any other call may reach the new connection.
    /// Called once a second, or as soon as the last attempt has ended. True once the database answers again.
    bool reconnect(const std::function<bool()>& restore);

    /// The socket of the connection that has just opened, as the driver gives it; -1 where it does not.
    virtual int socket() { return -1; }

    /// Before a connection is made again: for how it is to be made then.
    virtual void reconnecting() {}
    /// Runs on a connection that is made again, before any statement: for what it needs besides its settings.
    virtual void reconnected() {}

    void log(const QString& line) const { shared_->log(line); }

    /// The executed query; inactive if it failed.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;
    bool runAll(std::span<const char* const> statements) const;

    /// Runs `steps`, whose statements, if `quiet`, are not logged as they fail: for what is summed instead. An outage
    /// that they find is logged all the same.
    bool quietly(bool quiet, const std::function<bool()>& steps);

    /// Runs `steps` in one transaction, and writes nothing if one of them fails.
    bool inTransaction(const std::function<bool()>& steps);

    /// Reads how many accounts there are, which others may have made.
    void readCount();

    Shared& shared() const { return *shared_; }

private:
    /// Qt keeps connections in a registry, by name, until they are removed from it.
    struct Connection {
        explicit Connection(const QString& driver);
        ~Connection();
        QSqlDatabase database;
    };

    /// Opens the connection as described, or closes it, with its line.
    bool openConnection();
    void closeConnection();

    /// Runs `steps` while the store opens; throws std::runtime_error, saying `failure` and the database's reason.
    void opening(const std::string& failure, const std::function<bool()>& steps);

    /// Says why a statement failed, and notes when that is the start of an outage.
    void failed(const QString& sql, const QSqlError& error, const QSqlResult* result = nullptr) const;

    /// The ratings of these users in the game, as they are; none if they cannot be read.
    std::optional<Ratings> readRatings(const QStringList& names, const QString& game, bool lock) const;

    Connection connection_;
    std::shared_ptr<Line> line_;
    QString nameIndex_;
    QString lockAccount_;
    std::shared_ptr<Shared> shared_;
    std::vector<const char*> settings_;
    int generation_ = 0;  ///< The store's, when this connection was made.
    bool reconnecting_ = false;
    bool quiet_ = false;
    /// While the store opens, a statement that fails is not logged: its reason ends the start. This keeps it.
    mutable std::optional<QString> opening_;
};

}  // namespace velmora::server
