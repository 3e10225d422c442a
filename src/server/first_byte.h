#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "core/clock.h"
#include "server/certificates.h"
#include "server/either_stream.h"
#include "server/tls_handshake.h"

namespace velmora::server {

namespace detail {

inline boost::asio::ip::tcp::socket& socketOf(boost::asio::ip::tcp::socket& socket) {
    return socket;
}
inline boost::asio::ip::tcp::socket& socketOf(boost::beast::tcp_stream& stream) {
    return stream.socket();
}

template <class Next, class Done>
class Opener : public std::enable_shared_from_this<Opener<Next, Done>> {
public:
    Opener(EitherStream<Next>& stream, const Tls& tls, Done done)
        : stream_(stream),
          context_(tls.certificates->current()),
          only_(tls.only),
          timer_(stream.get_executor()),
          done_(std::move(done)) {}

    void start(Millis patience) {
        timer_.expires_after(patience);
        timer_.async_wait([self = this->shared_from_this()](const boost::system::error_code& error) {
            if (error || self->over_) return;
            // Whatever waits on the socket ends, and says that it failed.
            boost::system::error_code ignored;
            socketOf(self->stream_.next_layer()).cancel(ignored);
        });
        socketOf(stream_.next_layer())
            .async_wait(
                boost::asio::ip::tcp::socket::wait_read,
                [self = this->shared_from_this()](const boost::system::error_code& error) { self->look(error); });
    }

private:
    void look(boost::system::error_code error) {
        std::uint8_t first = 0;
        std::size_t count = 0;
        if (!error) {
            auto& socket = socketOf(stream_.next_layer());
            count = socket.receive(boost::asio::buffer(&first, 1), boost::asio::ip::tcp::socket::message_peek, error);
        }
        if (error || count == 0) return finish(Opening::Failed);
        if (first != kHandshakeRecord) return finish(only_ ? Opening::TurnedAway : Opening::Plain);
        stream_.encrypt(context_);
        stream_.secure().async_handshake(boost::asio::ssl::stream_base::server,
                                         [self = this->shared_from_this()](const boost::system::error_code& failed) {
                                             self->finish(failed ? Opening::Failed : Opening::Encrypted);
                                         });
    }

    void finish(Opening opening) {
        over_ = true;
        timer_.cancel();
        done_(opening);
    }

    EitherStream<Next>& stream_;
    std::shared_ptr<boost::asio::ssl::context> context_;
    bool only_;
    boost::asio::steady_timer timer_;
    Done done_;
    bool over_ = false;
};

}  // namespace detail

/// Waits for the first byte of a connection on a port that takes TLS, and makes the handshake if it begins one; then
/// calls `done(Opening)`. All of it must be over in the port's time to shake hands. `done` must keep the stream alive.
template <class Next, class Done>
void open(EitherStream<Next>& stream, const Tls& tls, Done done) {
    std::make_shared<detail::Opener<Next, Done>>(stream, tls, std::move(done))->start(tls.timeToShakeHands);
}

}  // namespace velmora::server
