#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "server/acceptor.h"
#include "server/tls_handshake.h"

namespace velmora::server {

/// An encrypted connection whose handshake is made, as a stream that Beast's HTTP and WebSocket read and write. Its
/// bytes pass through its TlsChannel on the loop of its socket, and it keeps no buffer while it waits: what the socket
/// brings is read into the thread's buffer only once it is there, and decrypted into the caller's at once. It keeps
/// what OpenSSL has not yet taken, and OpenSSL what did not fit into the caller's buffer, until the next read.
///
/// What OpenSSL writes goes out in the order it was made, one write on the socket at a time, whether a write made it
/// or a read (an alert, or what TLS 1.3 says after its handshake). Like Beast's own TCP stream it has a deadline: once
/// it is reached, the connection closes, and what waits on it fails with Beast's `timeout`.
class TlsStream {
public:
    using executor_type = Tcp::socket::executor_type;
    using Error = boost::system::error_code;

    /// An encrypted opening, on the loop where the connection stays.
    explicit TlsStream(Opened opened);
    TlsStream(TlsStream&&) noexcept = default;
    TlsStream& operator=(TlsStream&& other) noexcept;
    ~TlsStream();

    executor_type get_executor() { return core_->socket.get_executor(); }
    Tcp::socket& socket() { return core_->socket; }
    const Tcp::socket& socket() const { return core_->socket; }

    void expires_at(std::chrono::steady_clock::time_point when);
    void expires_after(std::chrono::steady_clock::duration after) {
        expires_at(std::chrono::steady_clock::now() + after);
    }
    void expires_never();
    void close();

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        return asio::async_compose<Token, void(Error, std::size_t)>(Read<Buffers>{core_, buffers}, token,
                                                                    core_->socket);
    }

    /// Encrypts at most a record's worth at a time.
    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        return asio::async_compose<Token, void(Error, std::size_t)>(Write<Buffers>{core_, buffers}, token,
                                                                    core_->socket);
    }

    /// TLS's goodbye, and then TCP's, as a WebSocket ends.
    template <class Token>
    auto async_teardown(boost::beast::role_type role, Token&& token) {
        return asio::async_compose<Token, void(Error)>(Teardown{core_, role}, token, core_->socket);
    }

private:
    /// What the operations share, and outlives the stream while one is under way.
    struct Core : std::enable_shared_from_this<Core> {
        explicit Core(Opened opened);

        /// Decrypts what it can into `into` without waiting; false when the socket must be waited for.
        bool read(asio::mutable_buffer into, std::size_t& count, Error& error);

        /// Where the caller's bytes are gathered for one record, on this thread.
        static std::span<char> gathered();

        /// Encrypts the first `count` bytes gathered.
        bool encrypt(std::size_t count, Error& error);

        /// Writes what OpenSSL has made for the peer, and then calls `then`, never before it returns.
        void transmit(std::function<void(const Error&)> then);

        void sayGoodbye();

        /// What an operation that failed with `error` says: that the time was up, when that is what ended it.
        Error reported(const Error& error) const;

        Tcp::socket socket;
        asio::steady_timer deadline;
        std::shared_ptr<boost::asio::ssl::context> context;  ///< What the channel was made with.
        std::unique_ptr<TlsChannel> channel;
        std::string unread;      ///< What came in that OpenSSL has not yet taken.
        unsigned deadlines = 0;  ///< The one set last is the one that counts.
        bool timedOut = false;
        bool sending = false;
        Error failed;  ///< A write of what a read made, which nobody waited for, failed.
        std::vector<std::function<void(const Error&)>> afterSending;
    };

    enum class Step { Starting, Waiting, Finishing };

    template <class Buffers>
    struct Read {
        std::shared_ptr<Core> core;
        Buffers buffers;
        Step step = Step::Starting;
        Error error{};
        std::size_t count = 0;

        template <class Self>
        void operator()(Self& self, Error waited = {}) {
            if (step == Step::Finishing) return self.complete(error, count);
            if (waited) return self.complete(core->reported(waited), 0);
            asio::mutable_buffer into;
            for (auto it = asio::buffer_sequence_begin(buffers); it != asio::buffer_sequence_end(buffers); ++it) {
                into = *it;
                if (into.size() > 0) break;
            }
            if (core->read(into, count, error)) {
                if (step == Step::Waiting) return self.complete(error, count);
                // Not before the caller's call has returned.
                step = Step::Finishing;
                return asio::post(std::move(self));
            }
            step = Step::Waiting;
            auto& socket = core->socket;
            socket.async_wait(Tcp::socket::wait_read, std::move(self));
        }
    };

    template <class Buffers>
    struct Write {
        std::shared_ptr<Core> core;
        Buffers buffers;
        Step step = Step::Starting;
        std::size_t count = 0;

        template <class Self>
        void operator()(Self& self, Error error = {}) {
            if (step != Step::Starting) return self.complete(core->reported(error), error ? 0 : count);
            step = Step::Waiting;
            count = asio::buffer_copy(asio::buffer(Core::gathered().data(), Core::gathered().size()), buffers);
            if (!core->encrypt(count, error)) count = 0;
            // This op moves along with `self`.
            const std::shared_ptr<Core> here = core;
            auto held = std::make_shared<Self>(std::move(self));
            if (error || count == 0) {
                return asio::post(here->socket.get_executor(), [held, error] { (*held)(error); });
            }
            here->transmit([held](const Error& failed) { (*held)(failed); });
        }
    };

    struct Teardown {
        std::shared_ptr<Core> core;
        boost::beast::role_type role;
        Step step = Step::Starting;

        template <class Self>
        void operator()(Self& self, Error error = {}) {
            switch (step) {
                case Step::Starting: {
                    step = Step::Waiting;
                    core->sayGoodbye();
                    const std::shared_ptr<Core> here = core;  // this op moves along with `self`
                    auto held = std::make_shared<Self>(std::move(self));
                    return here->transmit([held](const Error& failed) { (*held)(failed); });
                }
                case Step::Waiting: {
                    step = Step::Finishing;
                    if (error) return self.complete(core->reported(error));
                    // What the peer still sends, its own goodbye among it, is read and let go until it closes.
                    auto& socket = core->socket;
                    return boost::beast::websocket::async_teardown(role, socket, std::move(self));
                }
                case Step::Finishing: return self.complete(error);
            }
        }
    };

    std::shared_ptr<Core> core_;
};

/// How a WebSocket over TLS ends: with TLS's own goodbye first.
template <class Handler>
void async_teardown(boost::beast::role_type role, TlsStream& stream, Handler&& handler) {
    stream.async_teardown(role, std::forward<Handler>(handler));
}

}  // namespace velmora::server
