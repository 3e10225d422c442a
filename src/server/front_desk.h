#pragma once

#include <functional>
#include <map>

#include "server/account_store.h"
#include "server/attempts.h"
#include "server/client.h"
#include "server/password_hasher.h"

namespace velmora::server {

/// Registration, login and the change of password: all that waits for a hash.
class FrontDesk {
public:
    struct Events {
        /// Runs the second half of a command, if its client is still there.
        std::function<void(ClientId, const std::function<void(Client&)>&)> resume;
        std::function<void(Client&, Account)> admitted;
    };

    FrontDesk(AccountStore& store, PasswordHasher& hasher, Clock& clock, Events events);

    void registerAccount(Client& client, const QStringList& fields);
    void logIn(Client& client, const QStringList& fields);
    void changePassword(Client& client, const QStringList& fields);

private:
    void hash(Client& client, const QString& password, std::function<void(Client&, const QByteArray&)> then);

    struct Verdict {
        bool right = false;
        QString blocked;  ///< The notice that turns away even the right password, and says for how long.
    };

    /// Counts a wrong password against the user name at the client's address, and against the address. Once either
    /// has had too many, no password is right for that while.
    void verify(Client& client, const QString& name, const QString& password, const std::optional<Account>& account,
                std::function<void(Client&, const Verdict&)> then);
    QString blockOf(const QString& name, const QString& address) const;

    AccountStore& store_;
    PasswordHasher& hasher_;
    Events events_;
    Attempts wrongPasswords_;             ///< By the user name at an address.
    Attempts wrongPasswordsFromAddress_;  ///< By the address, whatever the names.
    Attempts registrations_;
    std::map<QString, int> checksUnderWay_;  ///< By address. They outlast a client who hangs up.
    Lifetime life_;
};

}  // namespace velmora::server
