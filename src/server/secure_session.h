#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/write.hpp>

#include "server/acceptor.h"
#include "server/certificates.h"
#include "server/client_session.h"
#include "server/either_stream.h"
#include "server/first_byte.h"

namespace velmora::server {

/// One client's connection on a game port that takes TLS: plain or encrypted, as its first byte says. The server
/// counts it from the start as one who has not logged in, so the limits of strangers hold for the handshake too.
///
/// It runs on a TLS thread, whose loop its socket belongs to; only the whole plain bytes go over to the server's.
class SecureSession : public ClientSession<SecureSession> {
public:
    SecureSession(Tcp::socket socket, Tls tls, Ended ended);

    /// On the server's loop, as soon as it is accepted.
    void connect(GameServer& server, asio::io_context& serverLoop);

    /// On its own loop, after `connect`.
    void start();

private:
    friend ClientSession;

    enum class State { Opening, Plain, Encrypted };

    void opened(Opening opening);
    void awaitInput();
    void readPlain();
    void readEncrypted();

    /// Whether TLS holds bytes that came in and have not been read, which the socket no longer shows.
    bool holdsInput();

    /// What the server sends before the connection is open waits until it is.
    template <class Buffers, class Done>
    void writeOut(const Buffers& buffers, Done done) {
        if (state_ == State::Opening) {
            afterOpening_ = [this, buffers, done]() mutable { writeOut(buffers, std::move(done)); };
            return;
        }
        if (state_ == State::Plain) return boost::asio::async_write(stream_.next_layer(), buffers, std::move(done));
        writeEncrypted(std::vector<boost::asio::const_buffer>(buffers.begin(), buffers.end()), 0, 0, std::move(done));
    }

    /// Each buffer would make a record of its own, so the messages go out joined, a record's worth at a time: a
    /// copy of all that waits would let a client that does not read hold twice what a plain one may. The outbox
    /// keeps the buffers until `done`.
    template <class Done>
    void writeEncrypted(std::vector<boost::asio::const_buffer> buffers, std::size_t next, std::size_t written,
                        Done done) {
        auto piece = std::make_shared<std::string>();
        for (; next < buffers.size() && piece->size() < kRecord; ++next) {
            const auto& buffer = buffers[next];
            const std::size_t room = kRecord - piece->size();
            if (buffer.size() > room) {
                piece->append(static_cast<const char*>(buffer.data()), room);
                buffers[next] = buffer + room;
                break;
            }
            piece->append(static_cast<const char*>(buffer.data()), buffer.size());
        }
        boost::asio::async_write(stream_.secure(), boost::asio::buffer(*piece),
                                 [self = shared_from_this(), piece, buffers = std::move(buffers), next, written,
                                  done = std::move(done)](const Error& error, std::size_t count) mutable {
                                     written += count;
                                     if (error || next == buffers.size()) return done(error, written);
                                     // Once the connection has ended, the outbox has let the buffers go.
                                     if (!self->isOpen()) return done(boost::asio::error::operation_aborted, written);
                                     self->writeEncrypted(std::move(buffers), next, written, std::move(done));
                                 });
    }

    /// The most that one TLS record carries.
    static constexpr std::size_t kRecord = 16 * 1024;

    void hangUp();
    void shut();
    bool isOpen() const { return stream_.next_layer().is_open(); }

    EitherStream<Tcp::socket> stream_;
    Tls tls_;
    State state_ = State::Opening;
    std::function<void()> afterOpening_;
};

}  // namespace velmora::server
