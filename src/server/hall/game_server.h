#pragma once

#include <functional>
#include <map>

#include "core/clock.h"
#include "server/accounts/account_store.h"
#include "server/accounts/password_hasher.h"
#include "server/hall/client.h"
#include "server/hall/front_desk.h"
#include "server/hall/lobby.h"
#include "server/hall/profiles.h"
#include "server/hall/settings.h"
#include "server/log/ration.h"
#include "server/log/refusals.h"

namespace velmora::server {

/// The game server without its sockets: bytes come in by `receive`, go out by each client's Link, and time is the
/// clock's. TcpListener puts it on the network; a test may join clients to it directly.
class GameServer {
public:
    using Log = std::function<void(const QString&)>;

    /// Keeps the matches that wait to be rated in the folder `unrated`, and takes up those that it finds there; with
    /// none, in memory only. Throws std::runtime_error if the folder cannot be made.
    GameServer(Settings settings, AccountStore& store, PasswordHasher& hasher, Clock& clock, Log log = {},
               QString unrated = {});

    ClientId connect(Link link);

    /// These two ignore a client that is gone.
    void receive(ClientId id, QByteArrayView bytes);
    void disconnected(ClientId id);

    /// Refuses a client on the way that it came, and logs why among the refusals: it is told, as one that is too old
    /// is, to take the latest version.
    void turnAway(ClientId id, const QString& reason);

    /// Logs among the refusals why the TLS handshake of a client that is about to go failed.
    void failedTls(ClientId id, const QString& why);

    /// Tells every client that the server is going, and closes its connection.
    void shutDown();

    /// Where each port logs what it turns away, on the server's loop.
    Refusals& refusals() { return refusals_; }

private:
    enum class Access { Anyone, Stranger, User };

    struct Handler {
        Access access;
        int cost;
        std::function<void(Client&, const Command&)> obey;
    };

    void declareAccountCommands();
    void declareLobbyCommands();
    void declareTableCommands();

    void serve(Client& client);
    void obey(Client& client, const Command& command);
    void admit(Client& client, Account account);
    void signOut(Client& client);

    /// Ends the connection of a user who has logged in again elsewhere.
    void displace(Client& earlier);
    void expel(Client& client, const QString& reason);
    void resume(ClientId id, const std::function<void(Client&)>& rest);
    void tick();

    /// Expels the client if he has run out of time; else says when to look at him again.
    std::optional<Millis> check(Client& client, Millis now);
    void lookAt(ClientId id, Millis when);
    void lookAtThoseDue();
    /// Who a line of the log is about: "NAME@ADDRESS", or the address of a client who is not logged in.
    static QString source(const Client& client);
    /// Logs our own words about the client; outside text in them is `loggable` already.
    void log(const Client& client, const QString& text) const;
    /// A line that the client sent for the log.
    void note(const Client& client, const QString& text);

    /// Reads, sends and closes until no client has anything left to do. Every way in ends with this.
    void settle();

    Settings settings_;
    AccountStore& store_;
    Clock& clock_;
    Log log_;
    Refusals refusals_;
    Ration ration_;  ///< What each user may say in the log.
    Clients clients_;
    FrontDesk frontDesk_;
    Profiles profiles_;
    Lobby lobby_;
    std::map<QString, Handler> handlers_;
    std::multimap<Millis, ClientId> checks_;  ///< When each client is next looked at, which is never too late.
    Timer ticker_;
    Timer checker_;  ///< Set for the first of the checks.
    bool settling_ = false;
    std::uint64_t logins_ = 0;  ///< Told to the store so far.
    Lifetime life_;
};

}  // namespace velmora::server
