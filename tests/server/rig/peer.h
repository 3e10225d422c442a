#pragma once

#include <QTcpSocket>
#include <functional>
#include <string>

namespace velmora::test {

/// Runs the event loop until `done` holds. False if it does not within ten seconds.
bool waitUntil(const std::function<bool()>& done);

/// The far end of a real connection, speaking the wire as plain text.
class Peer {
public:
    explicit Peer(quint16 port);

    void write(const std::string& text);

    /// All that has come since the last call. It pings and waits for the echo, or for the connection to end,
    /// so the server has dealt with whatever was written, and "" does mean that it sent nothing.
    std::string heard();

    std::string ask(const std::string& text);

    /// All that comes until the server closes the connection, without writing anything.
    std::string heardUntilClosed();

    bool closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
    QTcpSocket& socket() { return socket_; }

private:
    QTcpSocket socket_;
};

std::string registration(const std::string& name, const std::string& password = "pw1");
std::string login(const std::string& name, const std::string& password = "pw1");

}  // namespace velmora::test
