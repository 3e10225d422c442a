#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include <boost/asio/steady_timer.hpp>

#include "server/game_server.h"
#include "server/outbox.h"

namespace velmora::server {

/// One client's game connection, whatever carries it: what comes in goes to the server as it comes, what the server
/// sends goes out in order, and when the server closes, what it sent is still written, but not for ever.
///
/// The carrier says how: `writeOut(buffers, done)` writes them all, `hangUp()` tells the peer that the server has
/// finished, `shut()` closes the socket at once and `isOpen()` tells whether it still is.
template <class Carrier>
class ClientSession : public std::enable_shared_from_this<Carrier> {
public:
    using Ended = std::function<void(const Carrier*)>;

    /// The listener is going: cut off without a word to the server.
    void detach() {
        server_ = nullptr;
        ended_ = {};
        end();
    }

protected:
    using Error = boost::system::error_code;

    static constexpr Millis kTimeToTakeLastBytes = 5s;

    ClientSession(const asio::any_io_executor& executor, Ended ended) : timer_(executor), ended_(std::move(ended)) {}

    void connect(GameServer& server, const QString& address) {
        server_ = &server;
        const std::weak_ptr<Carrier> weak = this->weak_from_this();
        id_ = server.connect({
            .address = address,
            .send =
                [weak](const QByteArray& bytes) {
                    if (const auto self = weak.lock()) self->send(bytes);
                },
            .close =
                [weak] {
                    if (const auto self = weak.lock()) self->close();
                },
        });
    }

    /// After the server has closed, what the peer still sends is only read to be thrown away.
    void deliver(QByteArrayView bytes) {
        if (server_ && !closing_) server_->receive(id_, bytes);
    }

    /// The server refuses this one, and says why in its log.
    void turnAway(const QString& reason) {
        if (server_ && !closing_) server_->turnAway(id_, reason);
    }

    /// The peer has gone, or the connection failed.
    void lose() {
        if (ended()) return;
        end();
        tellServer();
    }

    void end() {
        if (ended()) return;
        carrier().shut();
        timer_.cancel();
        outbox_.clear();
        if (ended_) ended_(&carrier());
    }

    bool ended() const { return !carrier().isOpen(); }

private:
    Carrier& carrier() { return static_cast<Carrier&>(*this); }
    const Carrier& carrier() const { return static_cast<const Carrier&>(*this); }

    void send(const QByteArray& bytes) {
        if (ended() || closing_) return;
        if (!outbox_.add(bytes)) {
            // A client that does not read would hold all that is sent to it.
            end();
            return tellServer();
        }
        if (!writing_) write();
    }

    void write() {
        writing_ = true;
        carrier().writeOut(outbox_.all(),
                           [self = this->shared_from_this()](const Error& error, std::size_t) { self->wrote(error); });
    }

    void wrote(const Error& error) {
        writing_ = false;
        if (error) return lose();
        outbox_.written();
        if (!outbox_.empty()) return write();
        if (closing_) carrier().hangUp();
    }

    void close() {
        if (std::exchange(closing_, true) || ended()) return;
        timer_.expires_after(kTimeToTakeLastBytes);
        timer_.async_wait([self = this->shared_from_this()](const Error& error) {
            if (!error) self->end();
        });
        if (!writing_) carrier().hangUp();
    }

    void tellServer() {
        if (server_ && !closing_) server_->disconnected(id_);
    }

    asio::steady_timer timer_;
    Outbox outbox_;
    Ended ended_;
    GameServer* server_ = nullptr;
    ClientId id_ = 0;
    bool writing_ = false;
    bool closing_ = false;
};

}  // namespace velmora::server
