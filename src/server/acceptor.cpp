/*
 * Listens on one endpoint and passes each accepted connection to a callback, with one accept
 * pending at a time. The constructor opens, binds, listens and starts the first accept; each
 * completion starts the next, at once after a connection or after a pause when accepting failed.
 * stop breaks that chain.
 */
#include "server/acceptor.h"

#include <QString>
#include <stdexcept>

#include "core/clock.h"

namespace velmora::server {
namespace {

constexpr int kBacklog = 1024;
constexpr Millis kPauseAfterAcceptError = 1s;

}  // namespace

Acceptor::Acceptor(asio::io_context& loop, const asio::ip::address& address, quint16 port, Accept accept)
    : acceptor_(loop), pause_(loop), accept_(std::move(accept)) {
    try {
        const Tcp::endpoint endpoint(address, port);
        acceptor_.open(endpoint.protocol());
        // Must be set before bind, or a restart could be refused the port while old connections
        // linger.
        acceptor_.set_option(Tcp::acceptor::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen(kBacklog);
        // Asked of the socket because port 0 lets the system choose one.
        port_ = acceptor_.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot listen on " + address.to_string() + " port " + std::to_string(port) + ": " +
                                 error.code().message());
    }
    next();
}

void Acceptor::stop() {
    life_.end();
    // The overload that takes an error code does not throw, so the timer below is cancelled even
    // if closing fails.
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    pause_.cancel();
}

void Acceptor::next() {
    acceptor_.async_accept(life_.guard([this](const boost::system::error_code& error, Tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            accept_(std::move(socket));
            // The next accept waits until accept_ has returned; if it threw, none would be
            // started.
            return next();
        }
        // Out of descriptors, most likely: try again a little later rather than spin or give up for good.
        pause_.expires_after(kPauseAfterAcceptError);
        pause_.async_wait(life_.guard([this](const boost::system::error_code& cancelled) {
            if (!cancelled) next();
        }));
    }));
}

QString peerAddress(const Tcp::socket& socket) {
    boost::system::error_code error;
    asio::ip::address address = socket.remote_endpoint(error).address();
    // An IPv4 client that reaches an IPv6 socket shows a mapped address; unwrapping it gives the
    // same text as over plain IPv4.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return QString::fromStdString(address.to_string());
}

}  // namespace velmora::server
