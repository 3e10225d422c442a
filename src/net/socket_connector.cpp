/*
 * Runs one connection at a time: open() drops the old socket, starts a new one and wires its
 * events to the handlers in `on`. The greeting, a login or a single message, waits until the
 * connection stands. Whatever ends the connection passes through drop(), after which messages are
 * discarded.
 */
#include "net/socket_connector.h"

#include "core/build_switches.h"
#include "core/log.h"
#include "platform/typefaces.h"
#include "protocol/message.h"
#include "protocol/receive_buffer.h"

namespace velmora {

void SocketConnector::connectToServ(const ServerData& server, const UserData& user) {
    open(server, [this, user] { logInToServ(user); });
}

void SocketConnector::connectAndSend(const QString& message, const ServerData& server) {
    open(server, [this, message] { sentDataToServ(message); });
}

void SocketConnector::logInToServ(const UserData& user) {
    // An incomplete login is not sent, and the connection stays open without one.
    if (user.username.isEmpty() || user.password.isEmpty() || user.uniqueID.isEmpty()) return;
    sentDataToServ(
        protocol::message("A|", user.username, user.password, GetOnlineVersion(), user.lng, user.uniqueID, 2));
}

void SocketConnector::disconnectToServ() {
    // Has to go out before drop(), which ends the socket.
    sentDataToServ("D");
    drop();
}

void SocketConnector::drop() {
    connected_ = false;
    socket_.reset();
}

void SocketConnector::sentDataToServ(const QString& message) {
    if (!connected_) return;
    traceOut("sendData: " + protocol::redacted(message));
    // The delimiter ends the message for the receiver; the log above gets the redacted form only.
    socket_->write((message + protocol::kDelimiter).toUtf8());
}

void SocketConnector::open(const ServerData& server, std::function<void()> greet) {
    drop();
    // Otherwise half a character left from the old connection would be joined to the first bytes
    // of the new one.
    decoder_.resetState();
    traceOut(QString("Connecting to %1:%2%3")
                 .arg(server.host, QString::number(server.port), server.encryption.tls ? " over TLS" : ""));

    Transport::Events events;
    events.connected = [this, greet = std::move(greet)] {
        // Set before the greeting, which sentDataToServ() would otherwise discard. Whatever the
        // connected handler sends goes out ahead of the greeting.
        connected_ = true;
        on.connected();
        greet();
    };
    events.received = [this](const QByteArray& bytes) {
        // The text may end in the middle of a message; only split characters are held back here.
        const QString text = decoder_.decode(bytes);
        coverText(text);
        on.received(text);
    };
    events.closed = [this] {
        // Dropped before the handler is told, so that it may open a new connection at once; the
        // other way round, drop() would close that one.
        drop();
        on.closed();
    };
    events.failed = [this] {
        drop();
        on.failed();
    };
    // A copy, for the reason may be the socket's, which drop() ends. An error, so that the log says it unasked, as the
    // box does.
    events.refused = [this, host = server.host](QString why) {
        traceError("Socket", QString("Refused the certificate of %1: %2").arg(host, why));
        drop();
        on.refused(why);
    };
    socket_ = transport_.connect(server.host, server.port, server.encryption, std::move(events));
}

}  // namespace velmora
