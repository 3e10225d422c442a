#include "server/secure_session.h"

#include <array>

#include <openssl/bio.h>
#include <openssl/ssl.h>

namespace velmora::server {
namespace {

constexpr std::size_t kReadAtOnce = 16 * 1024;

/// Plain connections read into this when their socket has something, as on a port without TLS. Each TLS thread runs
/// one loop.
thread_local std::array<char, kReadAtOnce> plainReadBuffer;

}  // namespace

SecureSession::SecureSession(Tcp::socket socket, Tls tls, Ended ended)
    : ClientSession(socket.get_executor(), std::move(ended)), stream_(std::move(socket)), tls_(std::move(tls)) {
    // A session may end last on its own thread, which cannot be the one to stop them all.
    tls_.threads.reset();
}

void SecureSession::connect(GameServer& server, asio::io_context& serverLoop) {
    connectAcross(server, serverLoop, peerAddress(stream_.next_layer()));
}

void SecureSession::start() {
    Error ignored;
    Tcp::socket& socket = stream_.next_layer();
    socket.set_option(Tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::keep_alive(true), ignored);
    open(stream_, tls_, [self = shared_from_this()](Opening opening) { self->opened(opening); });
}

void SecureSession::opened(Opening opening) {
    if (ended()) return;
    switch (opening) {
        case Opening::Failed: return lose();
        case Opening::TurnedAway:
            state_ = State::Plain;
            turnAway("spoke plainly, and only TLS is taken here");
            break;
        case Opening::Plain: state_ = State::Plain; break;
        case Opening::Encrypted: state_ = State::Encrypted; break;
    }
    if (state_ == State::Plain) {
        Error ignored;
        stream_.next_layer().non_blocking(true, ignored);
    }
    if (auto write = std::exchange(afterOpening_, {})) write();
    awaitInput();
}

void SecureSession::awaitInput() {
    if (ended()) return;
    if (state_ == State::Encrypted && holdsInput()) return readEncrypted();
    stream_.next_layer().async_wait(Tcp::socket::wait_read, [self = shared_from_this()](const Error& error) {
        if (error) return self->lose();
        self->state_ == State::Plain ? self->readPlain() : self->readEncrypted();
    });
}

void SecureSession::readPlain() {
    Error error;
    const std::size_t count = stream_.next_layer().read_some(asio::buffer(plainReadBuffer), error);
    if (error == asio::error::would_block) return awaitInput();
    if (error) return lose();
    deliver(QByteArrayView(plainReadBuffer.data(), static_cast<qsizetype>(count)));
    awaitInput();
}

void SecureSession::readEncrypted() {
    // TLS decrypts on the loop's turns, not at once, so a buffer that all connections shared could be overwritten
    // before it is read: each read has one of its own, for as long as it lasts.
    auto buffer = std::make_unique<std::array<char, kReadAtOnce>>();
    auto* bytes = buffer->data();
    stream_.secure().async_read_some(
        asio::buffer(bytes, kReadAtOnce),
        [self = shared_from_this(), buffer = std::move(buffer)](const Error& error, std::size_t count) {
            if (error) return self->lose();
            self->deliver(QByteArrayView(buffer->data(), static_cast<qsizetype>(count)));
            self->awaitInput();
        });
}

bool SecureSession::holdsInput() {
    SSL* ssl = stream_.secure().native_handle();
    return SSL_has_pending(ssl) == 1 || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0;
}

void SecureSession::hangUp() {
    if (state_ != State::Encrypted) {
        Error ignored;
        stream_.next_layer().shutdown(Tcp::socket::shutdown_send, ignored);
        return;
    }
    // TLS says goodbye, and the peer's answer or its leaving ends the connection, as over plain TCP.
    stream_.secure().async_shutdown([self = shared_from_this()](const Error&) { self->end(); });
}

void SecureSession::shut() {
    Error ignored;
    stream_.next_layer().close(ignored);
}

}  // namespace velmora::server
