#include "platform/desktop/network/tcp_transport.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "core/clock.h"
#include "core/log.h"

#ifdef __EMSCRIPTEN__
#include <sys/socket.h>
#endif

namespace velmora {
namespace {

constexpr Millis kConnectTime = 15s;
constexpr Millis kFarewellTime = 5s;

/// In the browser a socket is a WebSocket, and one that could not be opened is reported as connected all the same,
/// and closed at once: only the error that it keeps tells the two apart.
bool failedUnseen([[maybe_unused]] const QTcpSocket& socket) {
#ifdef __EMSCRIPTEN__
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
           error != 0;
#else
    return false;
#endif
}

class TcpSocket final : public Transport::Socket {
public:
    TcpSocket(const QString& host, int port, const Transport::Events& events) {
        auto giveUp = life_.guard([this, events] {
            if (stood_) return;
            life_.end();
            socket_->abort();
            events.failed();
        });
        on(&QTcpSocket::connected, [this, events, giveUp]() mutable {
            if (failedUnseen(*socket_)) return giveUp();
            stood_ = true;
            socket_->setSocketOption(QTcpSocket::LowDelayOption, 1);
            socket_->setSocketOption(QTcpSocket::KeepAliveOption, 1);
            events.connected();
        });
        on(&QTcpSocket::readyRead, [this, events] {
            if (socket_->bytesAvailable() > 0) events.received(socket_->readAll());
        });
        on(&QTcpSocket::disconnected, events.closed);
        on(&QTcpSocket::errorOccurred, giveUp);
        QTimer::singleShot(kConnectTime, socket_, [call = giveUp]() mutable { guarded("Socket", call); });

        socket_->setProxy(QNetworkProxy::NoProxy);
        socket_->connectToHost(host, static_cast<quint16>(port));
    }

    // The socket lingers until its last message is out, but not for a server that no longer reads.
    ~TcpSocket() override {
        if (!socket_) return;
        socket_->disconnectFromHost();
        QTimer::singleShot(socket_->bytesToWrite() > 0 ? kFarewellTime : 0ms, socket_, &QObject::deleteLater);
    }

    void write(const QByteArray& bytes) override {
        if (socket_->state() != QTcpSocket::ConnectedState) return;
        socket_->write(bytes);
        socket_->flush();
    }

private:
    // Queued, because Qt reports some of these from inside connectToHost and flush.
    template <class Signal, class Action>
    void on(Signal signal, Action action) {
        const auto call = life_.guard([action]() mutable { guarded("Socket", action); });
        QObject::connect(
            socket_, signal, socket_, [once = call]() mutable { once(); }, Qt::QueuedConnection);
    }

    QPointer<QTcpSocket> socket_ = new QTcpSocket(QCoreApplication::instance());
    Lifetime life_;
    bool stood_ = false;
};

}  // namespace

std::unique_ptr<Transport::Socket> TcpTransport::connect(const QString& host, int port, Events events) {
    return std::make_unique<TcpSocket>(host, port, events);
}

}  // namespace velmora
