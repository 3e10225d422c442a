#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include "server/hall/game_server.h"
#include "server/log/refusals.h"
#include "server/wire/acceptor.h"
#include "server/wire/certificates.h"
#include "server/wire/tls_handshake.h"
#include "server/wire/trusted_proxies.h"
#include "server/wire/visitors.h"
#include "server/wire/web_files.h"

namespace velmora::server {

class HttpSession;
class WebSocketSession;

/// How long a browser may take over a request for files.
struct WebPatience {
    Millis toAsk = 10s;        ///< for the head of each request
    Millis toTakePiece = 10s;  ///< for each piece of the answer, so a large file still reaches a slow browser
};

/// Puts a game server on a port of its own for the browser: a WebSocket upgrade on any path becomes a connection like
/// one of TcpListener, its messages carrying the wire's bytes. Any other request is for the web client's files.
///
/// Connections are accepted on a thread of their own, so that a crowd that opens one for every file is let in however
/// busy the sending is. An address may have only so many that are not yet game connections, as on the game port: an
/// upgrade keeps its place until the server counts it.
/// The requests are read and the files sent on another thread, at a lower priority than the game's, so that a crowd
/// of browsers loading the page does not hold up a single move; an upgrade is handed over to the game's loop. With
/// certificates, a connection's first byte is awaited, and its handshake made, on the threads of handshakes, as on the
/// game port. One that speaks plainly then goes on as on a port without them. An encrypted one stays there, and is
/// served as low as they are; only when it asks to become a game connection does it move to the TLS thread beside it,
/// where the game's encrypted sessions run.
class WebListener {
public:
    /// Port 0 takes any free one. Without files, every other request is not found. With certificates, it serves
    /// https and wss. A request from a trusted proxy names its client in the field that the proxies write, and counts
    /// as that client's. Throws std::runtime_error if it cannot listen.
    WebListener(GameServer& server, asio::io_context& loop, const asio::ip::address& address, quint16 port,
                std::optional<WebFiles> files = {}, WebPatience patience = {}, Tls tls = {},
                TrustedProxies trusted = {})
        : WebListener(server, loop, ListeningPort(address, port, "web port"), std::move(files), patience,
                      std::move(tls), std::move(trusted)) {}
    WebListener(GameServer& server, asio::io_context& loop, ListeningPort port, std::optional<WebFiles> files = {},
                WebPatience patience = {}, Tls tls = {}, TrustedProxies trusted = {});
    ~WebListener();

    quint16 port() const { return acceptor_.port(); }

    /// Game connections that are open or still sending their last bytes, and requests for files. An upgrade on its way
    /// from one to the other is neither.
    std::size_t connections() const { return requestsOpen_ + sockets_.size() + secureSocketsOpen_; }

    /// Takes no more connections, and ends those that only ask for files; game connections stay.
    void stop();

private:
    friend HttpSession;
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;

    /// The encrypted connections of one thread of handshakes, and of the TLS thread beside it; each set touched only
    /// on its own thread.
    struct OnTlsThread {
        std::size_t index = 0;            ///< Of both threads.
        SessionSet<HttpSession> opening;  ///< On the thread of handshakes, until the first byte says where they go.
        /// On the thread of handshakes too: the requests for files, and a WebSocket upgrade until all that is owed to
        /// the browser is written.
        SessionSet<HttpSession> requests;
        SessionSet<WebSocketSession> sockets;  ///< Game connections, on the TLS thread.
    };

    /// On the accepting thread.
    void accept(Tcp::socket socket);
    /// A connection from a trusted proxy has no place until its request names its client.
    void acceptSecure(Tcp::socket socket, Visitors::Place place, std::chrono::steady_clock::time_point accepted,
                      bool proxied);

    /// A connection whose opening is made, on its thread of handshakes `index`, which `requestsOpen_` counts already:
    /// a plain one goes on on the requests' thread, an encrypted one stays where it is.
    void serve(Opened opened, std::size_t index, Visitors::Place place,
               std::chrono::steady_clock::time_point firstRequestBy, bool proxied);

    /// The accepted socket on the loop where it goes on; none if it has already failed, and then the requests count
    /// it no more.
    std::optional<Tcp::socket> takeTo(asio::io_context& loop, Tcp::socket socket);

    /// On the requests' thread, with a connection that the requests count no more. Each of these three hands its
    /// place on, or lets it go with the connection.
    void upgrade(Tcp::socket socket, Request request, Visitors::Place place);

    /// On a thread of handshakes, with what an encrypted connection's stream gave back, which the requests count no
    /// more: it goes on as a game connection on the TLS thread beside it.
    void upgradeSecure(OnTlsThread& thread, Opened opened, Request request, Visitors::Place place);

    /// On the game's loop.
    void admit(Tcp::socket socket, Request request, Visitors::Place place);

    /// From any thread: logs what the port turned away, on the game's loop, where the refusals are summed.
    void refuse(const QString& address, Refusals::Kind kind, const QString& what);

    /// Cuts off, on each thread of handshakes, the connections that wait for their opening there and those served
    /// there, and returns once it has.
    void cutOffBesideHandshakes();

    GameServer& server_;
    asio::io_context& loop_;
    std::optional<WebFiles> files_;
    WebPatience patience_;
    Tls tls_;
    const TrustedProxies trusted_;
    SessionSet<WebSocketSession> sockets_;  ///< Plain ones, on the game's loop.
    /// Shared with each place, which may be given back after the listener has gone, with what was posted to a loop.
    std::shared_ptr<Visitors> visitors_;

    /// From the start of `stop()`: a connection that was accepted before but reaches its thread, or finishes its
    /// handshake or its upgrade, only after that thread's connections were cut off is closed all the same.
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> requestsOpen_ = 0;
    std::atomic<std::size_t> secureSocketsOpen_ = 0;
    asio::io_context requestLoop_{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRequestLoop_{requestLoop_.get_executor()};
    SessionSet<HttpSession> requests_;  ///< Plain ones, on the requests' loop.
    std::vector<std::unique_ptr<OnTlsThread>> onTlsThreads_;
    asio::io_context acceptLoop_{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepAcceptLoop_{acceptLoop_.get_executor()};
    Acceptor acceptor_;
    std::thread requestThread_;
    std::thread acceptThread_;
    Lifetime life_;  ///< An upgrade that reaches the loop after the listener has gone is closed.
};

}  // namespace velmora::server
