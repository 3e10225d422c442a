#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "protocol/account_rules.h"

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
    /// By the game's title, in those games of which he has finished a rated match. Read with the account; a new
    /// account has none.
    std::map<QString, int> ratings;
};

/// An account looked up. A store that cannot be asked for a while gives no answer, which is not an answer of none.
struct Lookup {
    std::optional<Account> account;
    bool answered = true;
};

/// The accounts and ratings of the player base, which one server has to itself or several share. Whatever a call
/// reports as written is stored for good.
///
/// Every call is made on the server's one thread, its loop, and returns at once: the database is asked on threads of
/// the store's own, and each answer is handed to `done` on the loop later, as the password hasher's are. A store made
/// without a way back to the loop answers every call before it returns. The logins and logouts are told in the order
/// in which they were made, and the refreshes made one at a time; but a store with several connections answers the
/// other calls as they finish, so a caller whose next call needs an answer waits for it first, as a client's commands
/// wait while his request is under way, and the ratings are written one match after another.
class AccountStore {
public:
    /// A rating for each name, or none if he has not yet finished a rated match of the game.
    using Ratings = std::map<QString, std::optional<int>>;
    using RatingChange = std::function<std::map<QString, int>(const Ratings&)>;

    /// Where a store says in a line what went wrong with its database, and when a database that stopped answering
    /// answers again. A store that is given none traces these as errors. Always called on the loop, or as the store
    /// ends.
    using Log = std::function<void(const QString&)>;

    /// Hands an answer to the loop, to be run there when it is free.
    using Post = std::function<void(std::function<void()>)>;

    template <class Value>
    using Answer = std::function<void(Value)>;

    virtual ~AccountStore() = default;

    /// Names are unique whatever their case.
    virtual void create(const Account& account, Answer<protocol::RegistrationAnswer> done) = 0;

    /// The account of exactly this name, with its ratings, if there is one; unanswered while the database cannot be
    /// asked.
    virtual void find(const QString& name, Answer<Lookup> done) = 0;

    virtual void setPasswordHash(const QString& name, const QByteArray& hash, Answer<bool> done) = 0;

    /// Writes what `change` makes of these users' ratings in the game, all of them or none, and keeps `match` with
    /// them. No other server writes them between the reading and the writing, so no match is lost; a match that is
    /// kept already changes nothing and counts as written, so that no match is rated twice, whoever tries again.
    /// `change` runs on the store's thread. The answer is the users' ratings in the game once it is written, and none
    /// if nothing was.
    virtual void updateRatings(const QString& match, const QString& game, const QStringList& names, RatingChange change,
                               Answer<std::optional<Ratings>> done) = 0;

    /// A user is logged in on one server at a time; a login on another ends this one. These are told in order, and
    /// need no answer.
    virtual void loggedIn(const QString& name) = 0;
    virtual void loggedOut(const QString& name) = 0;

    /// Called once a second: tells the other servers that this one is alive and how many it has, and learns their
    /// news. Gives those of this server's users who have since logged in on another. While one is under way, another
    /// is not made, and its `done` is never called.
    virtual void refresh(Answer<QStringList> done) = 0;

    /// All the accounts, on every server, as of the last answer.
    virtual int count() const = 0;

    /// Users logged in on the other servers, as of the last refresh.
    virtual int onlineElsewhere() const = 0;

    /// False while the database cannot be asked, as of the last answer: a call then answers nothing and writes
    /// nothing.
    virtual bool answering() const { return true; }

    /// True while so many requests of players (creations, lookups and new passwords) wait for the database that no
    /// more are to be made: those who make them are turned away until it has caught up. What the server itself has to
    /// write, logins and ratings, is never turned away.
    virtual bool full() const { return false; }
};

/// A PostgreSQL address (postgresql://user@host:port/database) for a player base that servers share, or else the
/// file of a SQLite database that this server has to itself. Throws std::runtime_error if it cannot be opened.
std::unique_ptr<AccountStore> openAccountStore(const QString& database, AccountStore::Post post,
                                               AccountStore::Log log = {});

}  // namespace velmora::server
