#pragma once

#include "net/saved_login.h"
#include "net/server_list.h"
#include "shell/configuration.h"
#include "shell/game_host.h"
#include "shell/menus.h"
#include "shell/server_channel.h"
#include "windows/api/session.h"

namespace velmora {

/// The life of a login: connecting, the server's verdicts and notices, and every way in which a connection ends.
class OnlineSession final : public Session {
public:
    struct Parts {
        SocketConnector& connector;
        ServerChannel& server;
        ServerList& servers;
        SavedLogin& savedLogin;
        Ping& ping;
        GameHost& host;
        Menus& menus;
    };

    OnlineSession(const UiContext& ui, const Configuration& configuration, const Backends& backends,
                  const Parts& parts);

    void connectToServer(const QString& username, const QString& password, const QString& server) override;
    void changeServer(const QString& server) override;
    void disconnectToServ() override;
    void registerAccount(const protocol::RegistrationForm& form, const QString& country,
                         const QString& server) override;
    QString usersUsername() const override { return user_.username; }

    /// Logs in to the default server with the launch parameters or the saved login; without a usable one, opens the
    /// login window.
    void logInAtLaunch();

    /// The server has accepted the login, or sent the user back to the lobby, which is open now.
    Signal<> enteredLobby;

    /// The connection is gone, by whoever's doing.
    Signal<> ended;

private:
    enum class State { Idle, LoggingIn, LoggedIn, Registering };

    void logIn(const QString& username, const QString& password, const ServerData& server);
    void connect();
    void beginConnection(State state);
    void endConnection();
    void abandonEverything();

    void declareMessages();
    void loginAccepted();
    void loginRefused();
    void clientTooOld();
    void registrationAnswered(protocol::RegistrationAnswer answer);
    void notice(const QString& text);
    void loginBlocked(const QString& why);

    void connectionFailed();
    void certificateRefused(const QString& why);
    void connectionClosed();
    void tellConnectionLost();
    void tellThenLogIn(const QString& key);
    void tellRegistered(const UserData& account);

    UiContext ui_;
    const Configuration& configuration_;
    Backends backends_;
    Parts parts_;

    State state_ = State::Idle;
    UserData user_;
    ServerData server_;
    UserData registered_;  ///< The account asked for, until the server has answered.
    std::optional<protocol::RegistrationAnswer> regStatus_;
    Lifetime life_;
};

}  // namespace velmora
