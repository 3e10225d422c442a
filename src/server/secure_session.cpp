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

SecureSession::SecureSession(asio::io_context& home, Ended ended)
    : ClientSession(home.get_executor(), std::move(ended)), home_(home), socket_(home) {}

void SecureSession::connect(GameServer& server, asio::io_context& serverLoop, const QString& address) {
    connectAcross(server, serverLoop, address);
}

void SecureSession::shake(Tcp::socket socket, const Tls& tls, std::chrono::steady_clock::time_point deadline,
                          asio::io_context& handshakes) {
    giveUp_ = shakeHands(std::move(socket), tls, deadline, handshakes, home_,
                         [self = shared_from_this()](Opened opened) { self->opened(std::move(opened)); });
}

void SecureSession::opened(Opened opened) {
    giveUp_ = {};
    if (ended()) return;
    if (opened.opening == Opening::Failed) return lose();
    socket_ = std::move(opened.socket);
    tune(socket_);
    context_ = std::move(opened.context);
    channel_ = std::move(opened.channel);
    state_ = opened.opening == Opening::Encrypted ? State::Encrypted : State::Plain;
    if (opened.opening == Opening::TurnedAway) turnAway("spoke plainly, and only TLS is taken here");
    if (auto write = std::exchange(afterOpening_, {})) write();
    if (ended()) return;  // the write failed at once
    if (std::exchange(hangUpWhenOpen_, false)) hangUp();
    if (!opened.unread.empty() && !decrypt(opened.unread)) return;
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
        if (ended() || !mayRead()) return;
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
    if (auto giveUp = std::exchange(giveUp_, {})) giveUp();
    afterSending_ = {};
    afterOpening_ = {};
    Error ignored;
    socket_.close(ignored);
}

}  // namespace velmora::server
