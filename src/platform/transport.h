#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace velmora {

/// Makes byte-stream connections.
class Transport {
public:
    /// None of these comes from inside a call to the transport or the socket, or once the socket is destroyed.
    /// Any of them may destroy it.
    struct Events {
        std::function<void()> connected;
        std::function<void(const QByteArray&)> received;
        std::function<void()> closed;  ///< By the other side, and after all that it sent was received.
        std::function<void()> failed;  ///< The connection never stood.
    };

    /// Destroying a socket closes it, after what was written has gone out.
    class Socket {
    public:
        virtual ~Socket() = default;
        virtual void write(const QByteArray& bytes) = 0;
    };

    virtual ~Transport() = default;
    virtual std::unique_ptr<Socket> connect(const QString& host, int port, Events events) = 0;
};

}  // namespace velmora
