/*
 * Gives the client a socket whose writes land in the transport's own list, where they outlast it.
 * The transport only watches the socket's life, and raises events while it lasts. A new connection
 * replaces both the events and the watch, so the test then speaks to the newest socket.
 */
#include "support/fakes/fake_transport.h"

namespace velmora::test {
namespace {

struct FakeSocket : Transport::Socket {
    FakeSocket(QStringList& sent, std::shared_ptr<QString> reason) : sent(sent), reason(std::move(reason)) {}
    // Whoever kept a reference to the reason instead of a copy is left with an empty text.
    ~FakeSocket() override { reason->clear(); }
    void write(const QByteArray& bytes) override { sent << QString::fromUtf8(bytes); }

    QStringList& sent;
    std::shared_ptr<QString> reason;  ///< Why the server was distrusted, which ends with the socket.
    Lifetime life;
};

}  // namespace

std::unique_ptr<Transport::Socket> FakeTransport::connect(const QString& host, int port, const Encryption& how,
                                                          Events events) {
    auto socket = std::make_unique<FakeSocket>(sent_, reason_);
    address = host + ':' + QString::number(port);
    encryption = how;
    ++attempts;
    events_ = std::move(events);
    socket_ = socket->life.watch();
    return socket;
}

}  // namespace velmora::test
