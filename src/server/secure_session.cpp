#include "server/secure_session.h"

#include <array>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <openssl/err.h>

namespace velmora::server {
namespace {

constexpr std::size_t kReadAtOnce = 16 * 1024;
/// Reads of one connection before the others of its thread have a turn.
constexpr int kReadsInATurn = 8;

/// Every connection of a TLS thread reads into this when its socket has something, and what is encrypted is
/// decrypted before the loop turns again, so an idle one holds no buffer. Each TLS thread runs one loop.
thread_local std::array<char, kReadAtOnce> readBuffer;

/// What is decrypted, on its way to the server.
thread_local std::array<char, kReadAtOnce> plainBuffer;

void tune(Tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.set_option(Tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::keep_alive(true), ignored);
    socket.non_blocking(true, ignored);
}

}  // namespace

/// Waits for the first byte, and makes the handshake if it begins one, on the loop of handshakes; then hands the
/// connection to the session's own loop.
class SecureSession::Handshake : public std::enable_shared_from_this<Handshake> {
public:
    Handshake(Tcp::socket socket, const Tls& tls, std::shared_ptr<SecureSession> session)
        : socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          context_(tls.certificates->current()),
          only_(tls.only),
          session_(std::move(session)) {}

    void start(Millis patience) {
        timer_.expires_after(patience);
        timer_.async_wait([self = shared_from_this()](const Error& error) {
            if (error || self->finished_) return;
            // Whatever waits on the socket ends, and says that it failed.
            Error ignored;
            self->socket_.cancel(ignored);
        });
        Error ignored;
        socket_.non_blocking(true, ignored);
        look();
    }

private:
    // A socket moved to this loop may hold bytes whose arrival its old loop was told of, and this one never will be:
    // so it is read before it is waited for, here and on the session's loop.
    void look() {
        std::uint8_t first = 0;
        Error error;
        const std::size_t count = socket_.receive(asio::buffer(&first, 1), Tcp::socket::message_peek, error);
        if (error == asio::error::would_block) {
            socket_.async_wait(Tcp::socket::wait_read, [self = shared_from_this()](const Error& failed) {
                if (failed) return self->finish(Opening::Failed);
                self->look();
            });
            return;
        }
        if (error || count == 0) return finish(Opening::Failed);
        if (first != detail::kHandshakeRecord) return finish(only_ ? Opening::TurnedAway : Opening::Plain);
        try {
            channel_ = std::make_unique<TlsChannel>(context_->native_handle());
        } catch (const std::runtime_error&) {
            return finish(Opening::Failed);
        }
        tune(socket_);
        read();
    }

    void read() {
        if (session_->over_) return finish(Opening::Failed);
        Error error;
        const std::size_t count = socket_.read_some(asio::buffer(readBuffer), error);
        if (error == asio::error::would_block) {
            socket_.async_wait(Tcp::socket::wait_read, [self = shared_from_this()](const Error& failed) {
                if (failed) return self->finish(Opening::Failed);
                self->read();
            });
            return;
        }
        if (error) return finish(Opening::Failed);
        channel_->lend(std::string_view(readBuffer.data(), count));
        step();
    }

    void step() {
        ERR_clear_error();
        const auto outcome = channel_->outcome(SSL_do_handshake(channel_->ssl()));
        if (outcome == TlsChannel::Outcome::Done) {
            // What the client sent after its last flight is the session's, and this thread's buffer is not.
            unread_ = channel_->unread();
        }
        channel_->lend({});
        const auto then = [this, outcome] {
            switch (outcome) {
                case TlsChannel::Outcome::Done: return finish(Opening::Encrypted);
                case TlsChannel::Outcome::WantsInput: return read();
                default: return finish(Opening::Failed);
            }
        };
        if (!channel_->hasOutput()) return then();
        // Even a failure has its alert, which tells the client why.
        auto flight = std::make_shared<std::string>(channel_->takeOutput());
        asio::async_write(socket_, asio::buffer(*flight),
                          [self = shared_from_this(), flight, then](const Error& error, std::size_t) {
                              if (error) return self->finish(Opening::Failed);
                              then();
                          });
    }

    void finish(Opening opening) {
        if (std::exchange(finished_, true)) return;
        timer_.cancel();
        const SecureSession& session = *session_;
        asio::io_context& home = session.home_;
        Tcp::socket moved(home);
        if (opening != Opening::Failed) {
            try {
                moved = moveTo(home, std::move(socket_));
            } catch (const boost::system::system_error&) {
                opening = Opening::Failed;
            }
        }
        asio::post(home, [session = std::move(session_), opening, moved = std::move(moved), context = context_,
                          channel = std::move(channel_), unread = std::move(unread_)]() mutable {
            session->opened(opening, std::move(moved), std::move(context), std::move(channel), unread);
        });
    }

    Tcp::socket socket_;
    asio::steady_timer timer_;
    std::shared_ptr<boost::asio::ssl::context> context_;
    bool only_;
    std::shared_ptr<SecureSession> session_;
    std::unique_ptr<TlsChannel> channel_;
    std::string unread_;
    bool finished_ = false;
};

SecureSession::SecureSession(asio::io_context& home, Ended ended)
    : ClientSession(home.get_executor(), std::move(ended)), home_(home), socket_(home) {}

void SecureSession::connect(GameServer& server, asio::io_context& serverLoop, const QString& address) {
    connectAcross(server, serverLoop, address);
}

void SecureSession::shake(Tcp::socket socket, const Tls& tls, asio::io_context& handshakes) {
    auto handshake = std::make_shared<Handshake>(std::move(socket), tls, shared_from_this());
    asio::post(handshakes,
               [handshake = std::move(handshake), patience = tls.timeToShakeHands] { handshake->start(patience); });
}

void SecureSession::opened(Opening opening, Tcp::socket socket, std::shared_ptr<boost::asio::ssl::context> context,
                           std::unique_ptr<TlsChannel> channel, const std::string& unread) {
    if (ended()) return;
    if (opening == Opening::Failed) return lose();
    socket_ = std::move(socket);
    tune(socket_);
    context_ = std::move(context);
    channel_ = std::move(channel);
    state_ = opening == Opening::Encrypted ? State::Encrypted : State::Plain;
    if (opening == Opening::TurnedAway) turnAway("spoke plainly, and only TLS is taken here");
    if (auto write = std::exchange(afterOpening_, {})) write();
    if (std::exchange(hangUpWhenOpen_, false)) hangUp();
    if (!unread.empty() && !decrypt(unread)) return;
    readInput();
}

void SecureSession::awaitInput() {
    if (ended()) return;
    socket_.async_wait(Tcp::socket::wait_read, [self = shared_from_this()](const Error& error) {
        if (error) return self->lose();
        self->readInput();
    });
}

// The socket is read until it has nothing, and only then waited for: its loop is told of bytes that arrive, not of
// bytes still there. A connection that keeps it busy gives the others of its thread a turn now and then.
void SecureSession::readInput() {
    for (int reads = 0; reads < kReadsInATurn; ++reads) {
        if (ended()) return;
        Error error;
        const std::size_t count = socket_.read_some(asio::buffer(readBuffer), error);
        if (error == asio::error::would_block) return awaitInput();
        if (error) return lose();
        if (state_ == State::Plain) {
            deliver(QByteArrayView(readBuffer.data(), static_cast<qsizetype>(count)));
        } else if (!decrypt(std::string_view(readBuffer.data(), count))) {
            return;
        }
    }
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->readInput(); });
}

bool SecureSession::decrypt(std::string_view input) {
    channel_->lend(input);
    for (;;) {
        ERR_clear_error();
        const int count = SSL_read(channel_->ssl(), plainBuffer.data(), static_cast<int>(plainBuffer.size()));
        const auto outcome = channel_->outcome(count);
        if (outcome == TlsChannel::Outcome::WantsInput) break;
        if (outcome != TlsChannel::Outcome::Done) {
            // The peer's goodbye, or its answer to the server's, ends the connection as over plain TCP.
            channel_->lend({});
            lose();
            return false;
        }
        deliver(QByteArrayView(plainBuffer.data(), count));
        if (ended()) {
            channel_->lend({});
            return false;
        }
    }
    channel_->lend({});
    // TLS 1.3 may answer what it has read, as a client's new keys.
    if (channel_->hasOutput()) transmit({});
    return !ended();
}

bool SecureSession::encrypt(std::string_view plain) {
    if (plain.empty()) return true;
    ERR_clear_error();
    return channel_->outcome(SSL_write(channel_->ssl(), plain.data(), static_cast<int>(plain.size()))) ==
           TlsChannel::Outcome::Done;
}

void SecureSession::transmit(std::function<void(const Error&)> then) {
    if (then) afterSending_ = std::move(then);
    if (sending_ || ended()) return;
    if (!channel_->hasOutput()) {
        if (auto done = std::exchange(afterSending_, {})) done({});
        return;
    }
    sending_ = true;
    auto flight = std::make_shared<std::string>(channel_->takeOutput());
    asio::async_write(socket_, asio::buffer(*flight),
                      [self = shared_from_this(), flight](const Error& error, std::size_t) {
                          self->sending_ = false;
                          if (error) {
                              if (auto done = std::exchange(self->afterSending_, {})) return done(error);
                              return self->lose();
                          }
                          self->transmit({});
                      });
}

void SecureSession::hangUp() {
    switch (state_) {
        case State::Opening: hangUpWhenOpen_ = true; return;
        case State::Plain: {
            Error ignored;
            socket_.shutdown(Tcp::socket::shutdown_send, ignored);
            return;
        }
        case State::Encrypted:
            // TLS says goodbye, and the peer's answer or its leaving ends the connection, as over plain TCP.
            ERR_clear_error();
            if (SSL_shutdown(channel_->ssl()) < 0) ERR_clear_error();
            transmit({});
            return;
    }
}

void SecureSession::shut() {
    over_ = true;
    afterSending_ = {};
    afterOpening_ = {};
    Error ignored;
    socket_.close(ignored);
}

}  // namespace velmora::server
