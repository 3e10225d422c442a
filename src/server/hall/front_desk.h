#pragma once

#include <functional>
#include <map>

#include "server/accounts/account_store.h"
#include "server/accounts/attempts.h"
#include "server/accounts/password_hasher.h"
#include "server/hall/client.h"
#include "server/log/refusals.h"

namespace velmora::server {

/// Registration, login and the change of password: all that waits for a hash.
class FrontDesk {
public:
    struct Events {
        Resume resume;
        std::function<void(Client&, Account)> admitted;
        std::function<void(Client&, const QString& name)> registered;
    };

    /// Logs each login and registration that it turns away in `refusals`.
    FrontDesk(AccountStore& store, PasswordHasher& hasher, Clock& clock, Refusals& refusals, Events events);

    void registerAccount(Client& client, const QStringList& fields);
    void logIn(Client& client, const QStringList& fields);
    void changePassword(Client& client, const QStringList& fields);

    /// For a request that the store, being full, is not to be asked: logs `what` among the refusals of those who are
    /// not to blame, and tells the client why, before his answer.
    void refuseWhileBusy(Client& client, const QString& what);

private:
    /// What is to be done with an answer that the client waits for: his commands wait until it comes.
    template <class Value>
    std::function<void(Value)> later(Client& client, std::function<void(Client&, const Value&)> then);

    void hash(Client& client, const QString& password, std::function<void(Client&, const QByteArray&)> then);
    void create(Client& applicant, const Account& account);
    void registered(Client& applicant, const QString& name, protocol::RegistrationAnswer answer);

    struct Verdict {
        bool right = false;
        QString blocked;  ///< The notice that turns away even the right password, and says for how long.
        QString why;      ///< For the log, when it is not right.
    };

    /// Counts a wrong password against the user name at the client's address, and against the address. Once either
    /// has had too many, no password is right for that while.
    void verify(Client& client, const QString& name, const QString& password, const std::optional<Account>& account,
                std::function<void(Client&, const Verdict&)> then);
    Verdict blockOf(const QString& name, const QString& address) const;

    /// Logs the refusal, of `kind`, tells the client and closes: the answer is "M" with `answer`, or `letter`
    /// without one.
    void refuseLogin(Client& client, const QString& name, Refusals::Kind kind, const QString& why,
                     const QString& letter);
    void refuseRegistration(Client& client, const QString& name, const QString& why,
                            protocol::RegistrationAnswer answer);

    AccountStore& store_;
    PasswordHasher& hasher_;
    Refusals& refusals_;
    Events events_;
    Attempts wrongPasswords_;             ///< By the user name at an address.
    Attempts wrongPasswordsFromAddress_;  ///< By the address, whatever the names.
    Attempts registrations_;
    std::map<QString, int> checksUnderWay_;  ///< By address. They outlast a client who hangs up.
    Lifetime life_;
};

}  // namespace velmora::server
