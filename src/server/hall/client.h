#pragma once

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "protocol/message.h"
#include "server/accounts/account_store.h"
#include "server/hall/command_reader.h"

namespace velmora::server {

struct Game;
class Table;

using ClientId = std::uint64_t;
class Client;

/// Runs the second half of a command, once what it waited for has come, if its client is still there.
using Resume = std::function<void(ClientId, const std::function<void(Client&)>&)>;

/// The way back to one client: a socket, or a pipe in a test. Either function may call the server again.
struct Link {
    QString address;  ///< Tells strangers apart; their attempts are counted by it.
    std::function<void(const QByteArray&)> send;
    std::function<void()> close;  ///< Called once, after the last `send`.
};

/// What a user's lobby shows, so that only changes need be sent.
struct LobbyView {
    struct RoomCounts {
        int tables = 0;
        int players = 0;
        bool operator==(const RoomCounts&) const = default;
    };

    bool listsTables = false;
    std::vector<RoomCounts> rooms;  ///< Empty until he asks for a game's rooms.
    int online = 0;
    int accounts = 0;
    int rating = 0;
};

/// One connection, and who is on it. Sending and closing only take note; the server carries them out when the logic
/// that asked for them has returned.
class Client {
public:
    /// `wakeUp` is told when there is something to carry out.
    Client(ClientId id, Link link, Millis now, std::function<void(ClientId)> wakeUp);

    ClientId id() const { return id_; }
    const QString& address() const { return link_.address; }

    /// The user's name. Only once he has logged in.
    const QString& name() const { return account.value().name; }

    /// Sends a message by its letter ("C", "*E", "$f"). No field leaves empty or wider than the client reads it.
    void send(const QString& letter, const QStringList& fields);

    template <class... Values>
    void send(const QString& letter, const Values&... values) {
        send(letter, QStringList{protocol::toField(values)...});
    }

    /// Ends the connection after what has been sent so far.
    void close();
    bool closing() const { return closing_; }

    void receive(QByteArrayView bytes, Millis now);

    /// The next command to obey; none while one is being worked on, or after the end.
    std::optional<Command> nextCommand();
    bool sentNonsense() const;

    /// While a password is being hashed, or the database asked, the commands behind it wait: until as many answers
    /// have come as were awaited.
    void setBusy(bool busy);

    /// Pays for a message from the allowance. False if the client has used it up.
    bool pay(int cost, Millis now);

    Millis connectedAt() const { return connectedAt_; }
    Millis heardAt() const { return heardAt_; }

    void flush();
    void hangUp() { link_.close(); }

    std::optional<Account> account;
    /// Which of the server's logins his was, counting from 1, as the store was told of them.
    std::uint64_t login = 0;
    const Game* game = nullptr;  ///< The last that he chose and that is played here: it frames his "$" messages.
    int rating = 0;              ///< In that game.
    QString title;               ///< The game that his lobby shows, which may be one that is not played here.
    QString room;
    std::optional<LobbyView> lobby;
    Table* table = nullptr;

private:
    const protocol::Letters& gameLetters() const;

    ClientId id_;
    Link link_;
    std::function<void(ClientId)> wakeUp_;
    CommandReader reader_;
    QString outbox_;
    Millis connectedAt_;
    Millis heardAt_;
    Millis paidUntil_{0};
    int awaited_ = 0;  ///< Answers that the commands wait for.
    bool closing_ = false;
};

/// Everyone who is connected, in the order of arrival.
class Clients {
public:
    using ById = std::map<ClientId, Client>;

    Client& add(Link link, Millis now);
    void remove(ClientId id);
    Client* find(ClientId id);
    ById::iterator begin() { return all_.begin(); }
    ById::iterator end() { return all_.end(); }

    void logIn(Client& client, Account account);
    void logOut(Client& client);
    Client* named(const QString& name);
    int online() const { return static_cast<int>(users_.size()); }

    /// Those from this address who have not logged in.
    int strangersFrom(const QString& address) const;

    /// A client that has something to read, to send or to end; null when none has.
    Client* nextAwake();

private:
    void forgetStranger(const QString& address);

    ById all_;
    std::map<QString, Client*> users_;
    std::map<QString, int> strangers_;  ///< By address; counted as they come and go, for there may be many.
    std::deque<ClientId> awake_;
    ClientId lastId_ = 0;
};

}  // namespace velmora::server
