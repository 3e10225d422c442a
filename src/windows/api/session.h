#pragma once

#include <QString>

#include "protocol/account_rules.h"

namespace velmora {

/// The user's login at a game server, as the windows start and end it. Servers are named as in the ServerList.
class Session {
public:
    virtual ~Session() = default;

    /// Connects and logs in. What follows, the lobby or a message, opens by itself.
    virtual void connectToServer(const QString& username, const QString& password, const QString& server) = 0;

    /// Logs out, and in again at another server.
    virtual void changeServer(const QString& server) = 0;

    virtual void disconnectToServ() = 0;

    /// Asks for a new account, on a connection of its own. A message always follows.
    virtual void registerAccount(const protocol::RegistrationForm& form, const QString& country,
                                 const QString& server) = 0;

    /// The name of the last login.
    virtual QString usersUsername() const = 0;
};

}  // namespace velmora
