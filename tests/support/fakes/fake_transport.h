#pragma once

#include <QStringList>
#include <memory>

#include "core/lifetime.h"
#include "platform/transport.h"

namespace velmora::test {

/// A connection whose other end the test plays by hand.
class FakeTransport : public Transport {
public:
    std::unique_ptr<Socket> connect(const QString& host, int port, const Encryption& encryption,
                                    Events events) override;

    // What the server does. Nothing happens once the client has closed its socket.
    void accept() { raise(events_.connected); }
    void refuse() { raise(events_.failed); }
    /// The reason is the socket's, as a real socket's is, and goes with it.
    void distrust(const QString& why) {
        *reason_ = why;
        raise(events_.refused, *reason_);
    }
    void close() { raise(events_.closed); }
    void deliver(const QByteArray& bytes) { raise(events_.received, bytes); }

    bool open() const { return attempts > 0 && socket_.alive(); }

    /// The messages written since this was last asked, each with its closing "|".
    QStringList takeSent() { return std::exchange(sent_, {}); }

    QString address;  ///< Of the last attempt, as "host:port".
    Encryption encryption;
    int attempts = 0;

private:
    // The event is a copy, since it may open another connection.
    template <class Event, class... Arguments>
    void raise(Event event, const Arguments&... arguments) {
        if (open()) event(arguments...);
    }

    Events events_;
    Lifetime::Watch socket_;
    std::shared_ptr<QString> reason_ = std::make_shared<QString>();
    QStringList sent_;
};

}  // namespace velmora::test
