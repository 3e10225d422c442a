#pragma once

#include <QStringDecoder>
#include <functional>
#include <optional>

#include "platform/transport.h"

namespace velmora {

struct ServerData {
    QString host;
    int port = 0;
    Encryption encryption;
};

/// What the login message tells the server.
struct UserData {
    QString username;
    QString password;
    QString lng;       ///< The name of the interface language.
    QString uniqueID;  ///< The device id.
};

/// The one connection to the game server. It frames what is sent and decodes what arrives; it parses nothing.
class SocketConnector {
public:
    /// What happens to the connection. Only the newest one is heard, and an own close is not reported.
    struct Events {
        std::function<void()> connected = [] {};
        std::function<void(const QString&)> received = [](const QString&) {};
        std::function<void()> closed = [] {};
        std::function<void()> failed = [] {};
        std::function<void(const QString&)> refused = [](const QString&) {};  ///< The server's certificate, and why.
    };

    explicit SocketConnector(Transport& transport) : transport_(transport) {}

    Events on;

    /// Opens a new connection in place of the old one, and logs in as soon as it stands.
    void connectToServ(const ServerData& server, const UserData& user);

    /// Opens a new connection that carries this one message, and no login.
    void connectAndSend(const QString& message, const ServerData& server);

    void logInToServ(const UserData& user);

    /// Says goodbye and closes.
    void disconnectToServ();

    /// Closes without a word, when the server has ended the login itself.
    void drop();

    /// Sends one message. Without a connection it is lost.
    void sentDataToServ(const QString& message);

    bool connected() const { return connected_; }

private:
    void open(const ServerData& server, std::function<void()> greet);

    Transport& transport_;
    std::unique_ptr<Transport::Socket> socket_;
    QStringDecoder decoder_{QStringDecoder::Utf8};  // Keeps the start of a character that arrives in two pieces.
    bool connected_ = false;
};

}  // namespace velmora
