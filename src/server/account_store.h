#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>

#include "protocol/account_rules.h"

class QSqlQuery;

namespace velmora::server {

struct Account {
    QString name;
    QByteArray passwordHash;
    QString firstName;
    QString lastName;
    QString email;
    QString country;
    QString language;
    QString version;
};

/// Accounts and ratings, in SQLite. Whatever a call reports as written is on disk.
class AccountStore {
public:
    static constexpr const char* kInMemory = ":memory:";

    /// Opens the database, creating it if need be. Throws std::runtime_error if it cannot.
    explicit AccountStore(const QString& path);
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    /// Names are unique whatever their case.
    protocol::RegistrationAnswer create(const Account& account);

    /// The account of exactly this name.
    std::optional<Account> find(const QString& name) const;
    int count() const { return count_; }

    bool setPasswordHash(const QString& name, const QByteArray& hash);

    /// Nothing until the user has finished a rated match of that game.
    std::optional<int> rating(const QString& name, const QString& game) const;

    /// Writes all of them or none.
    bool setRatings(const QString& game, const std::map<QString, int>& ratings);

private:
    /// Qt keeps connections in a registry, by name, until they are removed from it.
    struct Connection {
        Connection();
        ~Connection();
        QSqlDatabase database;
    };

    /// The executed query; inactive if it failed.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;

    Connection connection_;
    int count_ = 0;
};

}  // namespace velmora::server
