#pragma once

#include <QByteArray>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/write.hpp>

#include "server/acceptor.h"
#include "server/certificates.h"
#include "server/client_session.h"
#include "server/tls_channel.h"
#include "server/tls_handshake.h"

namespace velmora::server {

/// One client's connection on a game port that takes TLS: plain or encrypted, as its first byte says. The server
/// counts it from the start as one who has not logged in, so the limits of strangers hold for the handshake too.
///
/// Its handshake is made on the TLS threads' thread of handshakes; from then on it runs on its own TLS thread, whose
/// loop its socket belongs to. Only the whole plain bytes go over to the server's loop. OpenSSL keeps no buffer for it
/// between records: what the socket brings is read into the thread's buffer and decrypted at once, and what it sends
/// is encrypted a record at a time, each written before the next is made.
class SecureSession : public ClientSession<SecureSession> {
public:
    /// The session stays on `home`, a TLS thread's loop.
    SecureSession(asio::io_context& home, Ended ended);

    /// On the server's loop, as soon as it is accepted: the server counts it at once.
    void connect(GameServer& server, asio::io_context& serverLoop, const QString& address);

    /// On its own loop: makes the handshake of `socket`, which belongs to the loop of handshakes, by `deadline`.
    void shake(Tcp::socket socket, const Tls& tls, std::chrono::steady_clock::time_point deadline,
               asio::io_context& handshakes);

private:
    friend ClientSession;

    enum class State { Opening, Plain, Encrypted };

    /// On its own loop, once the handshake is over.
    void opened(Opened opened);
    void awaitInput();
    void readInput();
    void readOn() { readInput(); }

    /// Decrypts all that came in, and hands it to the server; false once the connection is over.
    bool decrypt(std::string_view input);

    /// What the server sends before the connection is open waits until it is.
    template <class Buffers, class Done>
    void writeOut(const Buffers& buffers, Done done) {
        if (state_ == State::Opening) {
            afterOpening_ = [this, buffers, done]() mutable { writeOut(buffers, std::move(done)); };
            return;
        }
        if (state_ == State::Plain) return boost::asio::async_write(socket_, buffers, std::move(done));
        writeEncrypted(std::vector<boost::asio::const_buffer>(buffers.begin(), buffers.end()), 0, 0, std::move(done));
    }

    /// Each buffer would make a record of its own, so the messages go out joined, a record's worth at a time: a
    /// copy of all that waits would let a client that does not read hold twice what a plain one may. The outbox
    /// keeps the buffers until `done`.
    template <class Done>
    void writeEncrypted(std::vector<boost::asio::const_buffer> buffers, std::size_t next, std::size_t written,
                        Done done) {
        std::string piece;
        for (; next < buffers.size() && piece.size() < kRecord; ++next) {
            const auto& buffer = buffers[next];
            const std::size_t room = kRecord - piece.size();
            if (buffer.size() > room) {
                piece.append(static_cast<const char*>(buffer.data()), room);
                buffers[next] = buffer + room;
                break;
            }
            piece.append(static_cast<const char*>(buffer.data()), buffer.size());
        }
        if (!encrypt(piece)) return done(boost::asio::error::broken_pipe, written);
        written += piece.size();
        transmit([self = shared_from_this(), buffers = std::move(buffers), next, written,
                  done = std::move(done)](const Error& error) mutable {
            if (error || next == buffers.size()) return done(error, written);
            // Once the connection has ended, the outbox has let the buffers go.
            if (!self->isOpen()) return done(boost::asio::error::operation_aborted, written);
            self->writeEncrypted(std::move(buffers), next, written, std::move(done));
        });
    }

    bool encrypt(std::string_view plain);

    /// Writes what OpenSSL has made for the peer, and then calls `then`. Output that a read makes goes out too,
    /// after what is being written.
    void transmit(std::function<void(const Error&)> then);

    /// The most that one TLS record carries.
    static constexpr std::size_t kRecord = 16 * 1024;

    void hangUp();
    void shut();
    bool isOpen() const { return state_ == State::Opening ? !over_ : socket_.is_open(); }

    asio::io_context& home_;
    Tcp::socket socket_;  ///< Once the handshake is over.
    std::shared_ptr<boost::asio::ssl::context> context_;
    std::unique_ptr<TlsChannel> channel_;
    State state_ = State::Opening;
    bool over_ = false;  ///< Ended while the handshake was still being made.
    GiveUp giveUp_;      ///< While it is.
    std::function<void()> afterOpening_;
    bool hangUpWhenOpen_ = false;
    bool sending_ = false;
    std::function<void(const Error&)> afterSending_;
};

}  // namespace velmora::server
