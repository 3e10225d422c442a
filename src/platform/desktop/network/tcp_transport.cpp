#include "platform/desktop/network/tcp_transport.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#include <QSslSocket>
#endif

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

#if QT_CONFIG(ssl)
/// The system's authorities, and a private one if there is one. The server's name must be the certificate's.
QSslConfiguration checking(const Encryption& encryption) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!encryption.authorityFile.isEmpty()) {
        configuration.setCaCertificates(configuration.caCertificates() +
                                        QSslCertificate::fromPath(encryption.authorityFile, QSsl::Pem));
    }
    return configuration;
}
#endif

class TcpSocket final : public Transport::Socket {
public:
    TcpSocket(const QString& host, int port, const Encryption& encryption, const Transport::Events& events)
        : socket_(makeSocket(encryption)) {
        auto giveUp = life_.guard([this, events] {
            if (stood_) return;
            life_.end();
            socket_->abort();
            distrust_.isEmpty() ? events.failed() : events.refused(distrust_);
        });
        const auto stand = [this, events, giveUp]() mutable {
            if (failedUnseen(*socket_)) return giveUp();
            stood_ = true;
            socket_->setSocketOption(QTcpSocket::LowDelayOption, 1);
            socket_->setSocketOption(QTcpSocket::KeepAliveOption, 1);
            events.connected();
        };
        on(socket_.data(), &QTcpSocket::readyRead, [this, events] {
            if (socket_->bytesAvailable() > 0) events.received(socket_->readAll());
        });
        on(socket_.data(), &QTcpSocket::disconnected, events.closed);
        on(socket_.data(), &QTcpSocket::errorOccurred, giveUp);
        QTimer::singleShot(kConnectTime, socket_, [call = giveUp]() mutable { guarded("Socket", call); });
        socket_->setProxy(QNetworkProxy::NoProxy);

#if QT_CONFIG(ssl)
        // In the browser the page's WebSocket is encrypted by the page's own address, so only here is this needed.
        if (encryption.tls) {
            auto* secure = static_cast<QSslSocket*>(socket_.data());
            // Never ignored: a certificate that fails the check ends the attempt, which then says why.
            QObject::connect(secure, &QSslSocket::sslErrors, secure,
                             life_.guard([this](const QList<QSslError>& errors) {
                                 QStringList reasons;
                                 for (const QSslError& error : errors) reasons << error.errorString();
                                 distrust_ = reasons.join("; ");
                             }));
            on(secure, &QSslSocket::encrypted, stand);
            // The server's goodbye: it waits for the connection to end, as over plain TCP, which Qt leaves to us.
            on(secure, &QSslSocket::errorOccurred, [this] {
                if (stood_ && socket_->error() == QAbstractSocket::RemoteHostClosedError) socket_->disconnectFromHost();
            });
            secure->setSslConfiguration(checking(encryption));
            secure->connectToHostEncrypted(host, static_cast<quint16>(port));
            return;
        }
#endif
        on(socket_.data(), &QTcpSocket::connected, stand);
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
    template <class Sender, class Signal, class Action>
    void on(Sender* sender, Signal signal, Action action) {
        const auto call = life_.guard([action]() mutable { guarded("Socket", action); });
        QObject::connect(
            sender, signal, sender, [once = call]() mutable { once(); }, Qt::QueuedConnection);
    }

    static QTcpSocket* makeSocket([[maybe_unused]] const Encryption& encryption) {
#if QT_CONFIG(ssl)
        if (encryption.tls) return new QSslSocket(QCoreApplication::instance());
#endif
        return new QTcpSocket(QCoreApplication::instance());
    }

    QPointer<QTcpSocket> socket_;
    QString distrust_;  ///< Why the server's certificate failed the check, if it did.
    Lifetime life_;
    bool stood_ = false;
};

}  // namespace

std::unique_ptr<Transport::Socket> TcpTransport::connect(const QString& host, int port, const Encryption& encryption,
                                                         Events events) {
    return std::make_unique<TcpSocket>(host, port, encryption, events);
}

}  // namespace velmora
