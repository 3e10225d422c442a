#pragma once

#include <QSqlDatabase>
#include <QVariantList>
#include <functional>
#include <span>
#include <vector>

#include "server/account_store.h"

class QSqlQuery;

namespace velmora::server {

/// Accounts and ratings on Qt SQL. Each database sets its tables up, says how a row is locked, and keeps its own
/// account of who is online.
class SqlAccountStore : public AccountStore {
public:
    SqlAccountStore(const SqlAccountStore&) = delete;
    SqlAccountStore& operator=(const SqlAccountStore&) = delete;
    ~SqlAccountStore() override;

    protocol::RegistrationAnswer create(const Account& account) override;
    std::optional<Account> find(const QString& name) const override;
    int count() const override { return count_; }
    bool setPasswordHash(const QString& name, const QByteArray& hash) override;
    std::optional<int> rating(const QString& name, const QString& game) const override;
    bool updateRatings(const QString& game, const QStringList& names, const RatingChange& change) override;

protected:
    /// `lockAccount` takes a name and keeps every other connection from writing that account until the transaction
    /// ends; it is empty where a transaction shuts out all other writers anyway.
    SqlAccountStore(const QString& driver, QString lockAccount);

    QSqlDatabase& database() { return connection_.database; }

    /// Opens the connection that the caller has described, and runs `settings`, which last as long as it does.
    /// Throws std::runtime_error, naming the database as `shownAs`, if it cannot.
    void open(const QString& shownAs, std::span<const char* const> settings = {});

    /// Opens the connection again, after the database or the network failed. False if it is still down.
    bool reopen();

    /// The executed query; inactive if it failed.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;
    bool runAll(std::span<const char* const> statements) const;

    /// Runs `steps` in one transaction, and writes nothing if one of them fails.
    bool inTransaction(const std::function<bool()>& steps);

    /// Reads how many accounts there are, which others may have made.
    void readCount();

private:
    /// Qt keeps connections in a registry, by name, until they are removed from it.
    struct Connection {
        explicit Connection(const QString& driver);
        ~Connection();
        QSqlDatabase database;
    };

    Connection connection_;
    QString lockAccount_;
    std::vector<const char*> settings_;
    int count_ = 0;
};

}  // namespace velmora::server
