#pragma once

#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "core/clock.h"
#include "server/hall/game_server.h"
#include "server/wire/outbox.h"

namespace velmora::server {

namespace asio = boost::asio;

/// One client's game connection, whatever carries it: what comes in goes to the server as it comes, what the server
/// sends goes out in order, and when the server closes, what it sent is still written, but not for ever.
///
/// The carrier says how: `writeOut(buffers, done)` writes them all, `hangUp()` tells the peer that the server has
/// finished, `shut()` closes the socket at once and `isOpen()` tells whether it still is. One on a loop of its own
/// asks `mayRead()` before each read, and goes on reading when `readOn()` is called.
///
/// A session may run on a loop other than the server's, as an encrypted one does on its TLS thread. Then whatever
/// passes between the two is posted to the other's loop, so each side sees the other's in the order it was sent, and
/// the server hears only whole plain bytes.
template <class Carrier>
class ClientSession : public std::enable_shared_from_this<Carrier> {
public:
    using Ended = std::function<void(const Carrier*)>;

    /// The listener is going: cut off without a word to the server. On the session's own loop.
    void detach() {
        server_ = nullptr;
        ended_ = {};
        end();
    }

protected:
    using Error = boost::system::error_code;

    static constexpr Millis kTimeToTakeLastBytes = 5s;

    /// What may wait on the server's loop, read but not yet taken, before the carrier reads no more: a record of TLS's
    /// worth, more than any client of the game sends at once.
    static constexpr std::size_t kMostWaiting = 16 * 1024;

    ClientSession(const asio::any_io_executor& executor, Ended ended) : timer_(executor), ended_(std::move(ended)) {}

    /// On the server's loop, which is the session's own.
    void connect(GameServer& server, const QString& address) {
        server_ = &server;
        id_ = std::make_shared<ClientId>(server.connect(link(address)));
    }

    /// For a session on a loop of its own; from either loop. On the server's, the server counts it at once.
    void connectAcross(GameServer& server, asio::io_context& serverLoop, const QString& address) {
        connectAcross(server, serverLoop, address, [] {});
    }

    /// The same, and then `counted()` on the server's loop, once the server counts it. If the server's loop never
    /// gets to it, `counted` goes unrun with what was posted there.
    template <class Counted>
    void connectAcross(GameServer& server, asio::io_context& serverLoop, const QString& address, Counted counted) {
        server_ = &server;
        serverLoop_ = serverLoop.get_executor();
        id_ = std::make_shared<ClientId>(0);
        if (serverLoop.get_executor().running_in_this_thread()) {
            *id_ = server.connect(link(address));
            return counted();
        }
        toServer([link = link(address), counted = std::move(counted)](GameServer& server, ClientId& id) mutable {
            id = server.connect(link);
            counted();
        });
    }

    /// After the server has closed, what the peer still sends is only read to be thrown away.
    void deliver(QByteArrayView bytes) {
        if (!server_ || closing_) return;
        if (!serverLoop_) return server_->receive(*id_, bytes);
        backlog_->bytes += static_cast<std::size_t>(bytes.size());
        toServer([bytes = bytes.toByteArray(), backlog = backlog_, weak = this->weak_from_this()](GameServer& server,
                                                                                                  ClientId& id) {
            server.receive(id, bytes);
            const auto size = static_cast<std::size_t>(bytes.size());
            if (backlog->bytes.fetch_sub(size) - size > kMostWaiting || !backlog->paused.exchange(false)) return;
            if (auto self = weak.lock()) {
                auto loop = self->timer_.get_executor();
                asio::post(loop, [self = std::move(self)] {
                    if (!self->ended()) self->carrier().readOn();
                });
            }
        });
    }

    /// Whether the carrier may read on. Across loops, what it has read waits on the server's loop until the server
    /// has taken it: a client that sends faster than that is read no further, as the kernel holds back a plain one
    /// whose server is busy, and `readOn()` is called on the session's loop once the server has caught up.
    bool mayRead() {
        if (!serverLoop_ || backlog_->bytes <= kMostWaiting) return true;
        backlog_->paused = true;
        // The server may have caught up meanwhile, and then found nothing paused.
        return backlog_->bytes <= kMostWaiting && backlog_->paused.exchange(false);
    }

    /// The server refuses this one, and says why in its log.
    void turnAway(const QString& reason) {
        if (server_ && !closing_) {
            toServer([reason](GameServer& server, ClientId& id) { server.turnAway(id, reason); });
        }
    }

    /// Its TLS opening failed, for `why`: the server logs it before it hears that the connection has ended.
    void failedOpening(const QString& why) {
        if (server_ && !closing_) toServer([why](GameServer& server, ClientId& id) { server.failedTls(id, why); });
    }

    /// The peer has gone, or the connection failed. Across loops the server is told first: the listener counts the
    /// session until it has ended, and by then the server must have heard.
    void lose() {
        if (ended()) return;
        if (serverLoop_) tellServer();
        end();
        if (!serverLoop_) tellServer();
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

    /// How the server reaches this session: at once on the same loop, else by a post to the session's.
    Link link(const QString& address) {
        const std::weak_ptr<Carrier> weak = this->weak_from_this();
        if (!serverLoop_) {
            return {.address = address,
                    .send =
                        [weak](const QByteArray& bytes) {
                            if (const auto self = weak.lock()) self->send(bytes);
                        },
                    .close =
                        [weak] {
                            if (const auto self = weak.lock()) self->close();
                        }};
        }
        // A session that is still there keeps its loop; the last hold on it goes over with the post.
        return {.address = address,
                .send =
                    [weak](const QByteArray& bytes) {
                        if (auto self = weak.lock()) {
                            auto loop = self->timer_.get_executor();
                            asio::post(loop, [self = std::move(self), bytes] { self->send(bytes); });
                        }
                    },
                .close =
                    [weak] {
                        if (auto self = weak.lock()) {
                            auto loop = self->timer_.get_executor();
                            asio::post(loop, [self = std::move(self)] { self->close(); });
                        }
                    }};
    }

    /// Runs on the server's loop, with the session's id there, which the post of `connectAcross` set first.
    template <class Action>
    void toServer(Action action) {
        if (!serverLoop_) return action(*server_, *id_);
        asio::post(*serverLoop_,
                   [server = server_, id = id_, action = std::move(action)]() mutable { action(*server, *id); });
    }

    void send(const QByteArray& bytes) {
        if (ended() || closing_) return;
        if (!outbox_.add(bytes)) {
            // A client that does not read would hold all that is sent to it.
            return lose();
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
        if (server_ && !closing_) {
            toServer([](GameServer& server, ClientId& id) { server.disconnected(id); });
        }
    }

    /// Shared with what is posted to the server's loop, which may outlive the session.
    struct Backlog {
        std::atomic<std::size_t> bytes = 0;
        std::atomic<bool> paused = false;
    };

    asio::steady_timer timer_;
    Outbox outbox_;
    std::shared_ptr<Backlog> backlog_ = std::make_shared<Backlog>();
    Ended ended_;
    GameServer* server_ = nullptr;
    std::optional<asio::io_context::executor_type> serverLoop_;  ///< None: the session runs on the server's own loop.
    std::shared_ptr<ClientId> id_;                               ///< Read and written on the server's loop alone.
    bool writing_ = false;
    bool closing_ = false;
};

}  // namespace velmora::server
