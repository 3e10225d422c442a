#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace velmora {

/// Whether a connection is encrypted, and whom it trusts to vouch for the server.
struct Encryption {
    bool tls = false;
    QString authorityFile;  ///< A private authority's certificate (PEM), trusted beside the system's authorities.
};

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

        /// The server's certificate failed the check, for the reasons given, and the connection was given up.
        std::function<void(const QString&)> refused;
    };

    /// Destroying a socket closes it, after what was written has gone out.
    class Socket {
    public:
        virtual ~Socket() = default;
        virtual void write(const QByteArray& bytes) = 0;
    };

    virtual ~Transport() = default;
    virtual std::unique_ptr<Socket> connect(const QString& host, int port, const Encryption& encryption,
                                            Events events) = 0;
};

}  // namespace velmora
