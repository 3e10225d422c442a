#include "server/hall/front_desk.h"

#include "core/text.h"
#include "protocol/account_rules.h"
#include "protocol/login_blocks.h"
#include "server/accounts/limits.h"
#include "server/hall/printable.h"
#include "server/log/loggable.h"

namespace velmora::server {
namespace {

using protocol::RegistrationAnswer;

/// The oldest client that speaks this protocol.
constexpr int kOldestVersion = 456;

/// Told to those turned away while too many wait for the database.
constexpr const char* kAccountsBusy = "The accounts are busy; try again in a moment";

/// Why a login or a registration is refused while the database does not answer, in the log.
constexpr const char* kNoAnswer = "the accounts do not answer";

void answerAndClose(Client& client, RegistrationAnswer answer) {
    client.send("M", answer);
    client.close();
}

void answerAndClose(Client& client, const QString& letter) {
    client.send(letter);
    client.close();
}

/// A name of any case counts as one: accounts are unique whatever the case.
QString nameAt(const QString& name, const QString& address) {
    return name.toLower() + "@" + address;
}

/// The registration window's inputs take no more than this.
bool fitsInputs(const protocol::RegistrationForm& form) {
    return form.firstName.size() <= protocol::kMaxPersonalNameLength &&
           form.lastName.size() <= protocol::kMaxPersonalNameLength && form.email.size() <= protocol::kMaxEmailLength &&
           form.username.size() <= protocol::kMaxUsernameLength && form.password.size() <= protocol::kMaxPasswordLength;
}

}  // namespace

FrontDesk::FrontDesk(AccountStore& store, PasswordHasher& hasher, Clock& clock, Refusals& refusals, Events events)
    : store_(store),
      hasher_(hasher),
      refusals_(refusals),
      events_(std::move(events)),
      wrongPasswords_(clock, limits::kWrongPasswords),
      wrongPasswordsFromAddress_(clock, limits::kWrongPasswordsFromAddress),
      registrations_(clock, limits::kRegistrations) {}

void FrontDesk::registerAccount(Client& client, const QStringList& fields) {
    enum { kFirstName, kLastName, kEmail, kName, kPassword, kDevice, kVersion, kLanguage, kCountry };
    protocol::RegistrationForm form{printable(fields[kFirstName]),
                                    printable(fields[kLastName]),
                                    fields[kEmail],
                                    fields[kName],
                                    fields[kPassword],
                                    fields[kPassword]};
    const QString& name = fields[kName];
    if (protocol::isReservedName(form.username)) {
        return refuseRegistration(client, name, "the name is reserved", RegistrationAnswer::NameTaken);
    }
    if (!fitsInputs(form)) return refuseRegistration(client, name, "a field is too long", RegistrationAnswer::Failed);
    // Its complaints are the server's own words, and name no part of what was typed.
    if (const QString wrong = protocol::CheckForm(form); !wrong.isEmpty()) {
        return refuseRegistration(client, name, "the form does not pass: " + wrong, RegistrationAnswer::Failed);
    }
    if (registrations_.exhausted(client.address())) {
        return refuseRegistration(client, name, "too many new accounts from the address", RegistrationAnswer::Failed);
    }

    // While the accounts cannot be written, a try is no registration, and is not held against the address.
    if (!store_.answering()) {
        return refuseRegistration(client, name, kNoAnswer, RegistrationAnswer::Failed);
    }
    if (store_.full()) {
        refuseWhileBusy(client, "failed to register as " + loggable(name));
        return answerAndClose(client, RegistrationAnswer::Failed);
    }
    registrations_.count(client.address());
    Account account{.name = form.username,
                    .firstName = form.firstName,
                    .lastName = form.lastName,
                    .email = form.email,
                    .country = printable(fields[kCountry]),
                    .language = printable(fields[kLanguage]),
                    .version = printable(fields[kVersion])};
    hash(client, form.password, [this, account](Client& applicant, const QByteArray& hashed) mutable {
        if (hashed.isEmpty()) {
            return refuseRegistration(applicant, account.name, "the password could not be hashed",
                                      RegistrationAnswer::Failed);
        }
        account.passwordHash = hashed;
        create(applicant, account);
    });
}

void FrontDesk::create(Client& applicant, const Account& account) {
    const auto answered = [this, name = account.name](Client& client, const RegistrationAnswer& answer) {
        registered(client, name, answer);
    };
    store_.create(account, later<RegistrationAnswer>(applicant, answered));
}

void FrontDesk::registered(Client& applicant, const QString& name, RegistrationAnswer answer) {
    // The database may have stopped answering while the password was hashed.
    if (!store_.answering()) registrations_.forgive(applicant.address());
    if (answer == RegistrationAnswer::Created) {
        events_.registered(applicant, name);
        return answerAndClose(applicant, answer);
    }
    // A database that answers and does not write the account has refused it, say for a column or a check that its
    // administrator added: the store has logged which.
    const QString why = answer == RegistrationAnswer::NameTaken ? "the name is taken"
                        : store_.answering()                    ? "the database refused the new account"
                                                                : kNoAnswer;
    refuseRegistration(applicant, name, why, answer);
}

void FrontDesk::logIn(Client& client, const QStringList& fields) {
    enum { kName, kPassword, kVersion, kLanguage };
    const QString& name = fields[kName];
    if (const int version = text::atoi(fields[kVersion]); version < kOldestVersion) {
        return refuseLogin(client, name, Refusals::Kind::LogInTurnedAway, QString("version %1 is too old").arg(version),
                           "*L");
    }

    // He may well have the right password, and will have once the accounts can be read again: he is not charged
    // with a wrong one, and is told that there is no connection with the server, whose accounts he cannot reach.
    if (!store_.answering()) return refuseLogin(client, name, Refusals::Kind::LogInTurnedAway, kNoAnswer, "I");
    if (store_.full()) {
        refuseWhileBusy(client, "failed to log in as " + loggable(name));
        return answerAndClose(client, "I");
    }
    const auto found = [this, name, password = fields[kPassword], version = printable(fields[kVersion]),
                        language = printable(fields[kLanguage])](Client& client, const Lookup& found) {
        if (!found.answered) return refuseLogin(client, name, Refusals::Kind::LogInTurnedAway, kNoAnswer, "I");
        std::optional<Account> account = found.account;
        if (account) {
            account->version = version;
            account->language = language;
        }
        verify(client, name, password, account, [this, name, account](Client& user, const Verdict& verdict) {
            // Why, in a notice that the client shows in its user's language; then the login's one answer, which a
            // client that reads no such notice understands as well.
            if (!verdict.blocked.isEmpty()) user.send("T", verdict.blocked);
            if (!verdict.right || !verdict.blocked.isEmpty()) {
                return refuseLogin(user, name, Refusals::Kind::LogIn, verdict.why, "B");
            }
            events_.admitted(user, *account);
        });
    };
    store_.find(name, later<Lookup>(client, found));
}

void FrontDesk::changePassword(Client& client, const QStringList& fields) {
    enum { kOld, kNew, kRetyped };
    if (fields[kNew] != fields[kRetyped]) return client.send("T", "You have retyped the new password incorrectly!");
    if (!protocol::isValidPassword(fields[kNew])) return client.send("T", "Invalid Password!");

    if (!store_.answering()) return client.send("T", "Please try again");
    if (store_.full()) return refuseWhileBusy(client, "failed to change the password of " + loggable(client.name()));
    const auto saved = [](Client& user, const bool& saved) {
        user.send("T", saved ? "The change is succesful!" : "Please try again");
    };
    const auto save = [this, saved](Client& user, const QByteArray& hashed) {
        if (hashed.isEmpty()) return saved(user, false);
        store_.setPasswordHash(user.name(), hashed, later<bool>(user, saved));
    };
    const auto changed = [this, save, password = fields[kNew]](Client& user, const Verdict& verdict) {
        if (!verdict.blocked.isEmpty()) return user.send("T", verdict.blocked);
        if (!verdict.right) return user.send("T", "Invalid Password!");
        hash(user, password, save);
    };
    const auto found = [this, changed, old = fields[kOld]](Client& user, const Lookup& found) {
        if (!found.answered) return user.send("T", "Please try again");
        verify(user, user.name(), old, found.account, changed);
    };
    store_.find(client.name(), later<Lookup>(client, found));
}

template <class Value>
std::function<void(Value)> FrontDesk::later(Client& client, std::function<void(Client&, const Value&)> then) {
    client.setBusy(true);
    return life_.guard([this, id = client.id(), then = std::move(then)](const Value& value) {
        events_.resume(id, [&](Client& resumed) { then(resumed, value); });
    });
}

void FrontDesk::hash(Client& client, const QString& password, std::function<void(Client&, const QByteArray&)> then) {
    hasher_.hash(password, later<QByteArray>(client, std::move(then)));
}

void FrontDesk::verify(Client& client, const QString& name, const QString& password,
                       const std::optional<Account>& account, std::function<void(Client&, const Verdict&)> then) {
    const QString address = client.address();
    if (Verdict blocked = blockOf(name, address); !blocked.blocked.isEmpty()) return then(client, blocked);
    if (checksUnderWay_[address] == limits::kStrangersPerAddress) {
        return then(client, {.why = "too many logins under way from the address"});
    }

    ++checksUnderWay_[address];
    const auto judge = [this, id = client.id(), name, address, known = account.has_value(), then](bool matches) {
        if (--checksUnderWay_[address] == 0) checksUnderWay_.erase(address);
        // Asked again, because many guesses may have been under way at once.
        Verdict verdict = blockOf(name, address);
        verdict.right = matches;
        if (!matches) {
            wrongPasswords_.count(nameAt(name, address));
            wrongPasswordsFromAddress_.count(address);
            if (verdict.why.isEmpty()) verdict.why = known ? "wrong password" : "no such user";
        }
        events_.resume(id, [&](Client& resumed) { then(resumed, verdict); });
    };
    if (!account) return judge(false);
    client.setBusy(true);
    hasher_.verify(password, account->passwordHash, life_.guard(judge));
}

FrontDesk::Verdict FrontDesk::blockOf(const QString& name, const QString& address) const {
    // Whole minutes, rounded up: "0 min." would tell him to try at once, and he would be turned away again.
    const auto minutes = [](Millis left) {
        return std::max(1, int(std::chrono::ceil<std::chrono::minutes>(left).count()));
    };
    if (const auto left = wrongPasswordsFromAddress_.exhaustedFor(address)) {
        return {.blocked = protocol::blockNotice(protocol::LoginBlock::Address, minutes(*left)),
                .why = "too many wrong passwords from the address"};
    }
    if (const auto left = wrongPasswords_.exhaustedFor(nameAt(name, address))) {
        return {.blocked = protocol::blockNotice(protocol::LoginBlock::Username, minutes(*left)),
                .why = "too many wrong passwords for the name"};
    }
    return {};
}

void FrontDesk::refuseLogin(Client& client, const QString& name, Refusals::Kind kind, const QString& why,
                            const QString& letter) {
    refusals_.refuse(client.address(), kind, "failed to log in as " + loggable(name) + ": " + why);
    answerAndClose(client, letter);
}

void FrontDesk::refuseWhileBusy(Client& client, const QString& what) {
    refusals_.refuse(client.address(), Refusals::Kind::Busy, what + ": the accounts are busy");
    client.send("T", kAccountsBusy);
}

void FrontDesk::refuseRegistration(Client& client, const QString& name, const QString& why, RegistrationAnswer answer) {
    refusals_.refuse(client.address(), Refusals::Kind::Registration,
                     "failed to register as " + loggable(name) + ": " + why);
    answerAndClose(client, answer);
}

}  // namespace velmora::server
