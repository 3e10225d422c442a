#pragma once

#include <QHostAddress>
#include <QTcpServer>

#include "server/game_server.h"

namespace velmora::server {

/// Puts a game server on a TCP port.
class TcpListener {
public:
    /// Port 0 takes any free one. Throws std::runtime_error if it cannot listen.
    TcpListener(GameServer& server, const QHostAddress& address, quint16 port);

    quint16 port() const { return listener_.serverPort(); }

private:
    void accept(QTcpSocket* socket);

    GameServer& server_;
    QTcpServer listener_;
    Lifetime life_;  ///< Ends before the sockets do, which belong to the listener.
};

/// Answers the socket access-policy request that some platforms make before they connect.
class PolicyListener {
public:
    /// Throws std::runtime_error if it cannot listen.
    PolicyListener(const QHostAddress& address, quint16 port, quint16 gamePort);

    quint16 port() const { return listener_.serverPort(); }

private:
    void accept(QTcpSocket* socket);

    QByteArray policy_;
    QTcpServer listener_;
};

}  // namespace velmora::server
