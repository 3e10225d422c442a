#include "server/wire/acceptor.h"

#include <QString>
#include <stdexcept>

#include <unistd.h>

#include "core/clock.h"
#include "server/wire/trusted_proxies.h"

namespace velmora::server {
namespace {

/// Thousands may connect at once, as browsers that open a connection for each file do. The kernel holds it to
/// net.core.somaxconn.
constexpr int kBacklog = 65535;
constexpr Millis kPauseAfterAcceptError = 1s;

/// Taken one after another once the port has woken the loop, before the loop's other work has its turn again.
constexpr int kAcceptedAtOnce = 64;

}  // namespace

ListeningPort::ListeningPort(const asio::ip::address& address, quint16 port, const std::string& name)
    : protocol_(address.is_v6() ? Tcp::v6() : Tcp::v4()) {
    // The socket belongs to no loop until an Acceptor takes it.
    asio::io_context none(1);
    Tcp::acceptor acceptor(none);
    try {
        const Tcp::endpoint endpoint(address, port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(Tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(kBacklog);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot listen on " + address.to_string() + " " + name + " " + std::to_string(port) +
                                 ": " + error.code().message());
    }
    handle_ = acceptor.release();
}

ListeningPort::~ListeningPort() {
    if (handle_ >= 0) ::close(handle_);
}

Acceptor::Acceptor(asio::io_context& loop, ListeningPort port, Accept accept)
    : acceptor_(loop, port.protocol_, std::exchange(port.handle_, -1)), pause_(loop), accept_(std::move(accept)) {
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
    next();
}

void Acceptor::stop() {
    life_.end();
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    pause_.cancel();
}

void Acceptor::next() {
    acceptor_.async_accept(life_.guard([this](const boost::system::error_code& error, Tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            accept_(std::move(socket));
            return takeWaiting();
        }
        // Out of descriptors, most likely: try again a little later rather than spin or give up for good.
        pause_.expires_after(kPauseAfterAcceptError);
        pause_.async_wait(life_.guard([this](const boost::system::error_code& cancelled) {
            if (!cancelled) next();
        }));
    }));
}

Tcp::socket moveTo(asio::io_context& loop, Tcp::socket socket) {
    const Tcp protocol = socket.local_endpoint().protocol();
    const auto handle = socket.release();
    try {
        return {loop, protocol, handle};
    } catch (const boost::system::system_error&) {
        ::close(handle);  // the new loop could not take it, and nothing else holds it now
        throw;
    }
}

void Acceptor::takeWaiting() {
    for (int taken = 0; taken < kAcceptedAtOnce && life_.alive(); ++taken) {
        boost::system::error_code error;
        Tcp::socket socket = acceptor_.accept(error);
        if (error) break;  // none waits any more, most likely; the next wait says if it is worse
        accept_(std::move(socket));
    }
    if (life_.alive()) next();
}

QString peerAddress(const Tcp::socket& socket) {
    boost::system::error_code error;
    return addressText(socket.remote_endpoint(error).address());
}

}  // namespace velmora::server
