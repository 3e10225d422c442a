#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include "server/acceptor.h"
#include "server/certificates.h"
#include "server/game_server.h"
#include "server/web_files.h"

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
/// The requests are read and the files sent on a thread of their own, at a lower priority than the game's, so that a
/// crowd of browsers loading the page does not hold up a single move. An upgrade is handed over to the game's loop.
/// With certificates everything stays on the game's loop: an encrypted session cannot be handed from one to the other.
class WebListener {
public:
    /// Port 0 takes any free one. Without files, every other request is not found. With certificates, it serves
    /// https and wss. Throws std::runtime_error if it cannot listen.
    WebListener(GameServer& server, asio::io_context& loop, const asio::ip::address& address, quint16 port,
                std::optional<WebFiles> files = {}, WebPatience patience = {}, Tls tls = {});
    ~WebListener();

    quint16 port() const { return acceptor_.port(); }

    /// Game connections that are open or still sending their last bytes, and requests for files.
    std::size_t connections() const { return requestsOpen_ + sockets_.size(); }

    /// Takes no more connections, and ends those that only ask for files; game connections stay.
    void stop();

private:
    friend HttpSession;
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;

    /// These two run on the requests' thread.
    void accept(Tcp::socket socket);
    void upgrade(Tcp::socket socket, Request request);

    /// On the game's loop.
    void admit(Tcp::socket socket, Request request);

    GameServer& server_;
    asio::io_context& loop_;
    std::optional<WebFiles> files_;
    WebPatience patience_;
    Tls tls_;
    SessionSet<WebSocketSession> sockets_;
    bool stopped_ = false;

    std::atomic<std::size_t> requestsOpen_ = 0;
    asio::io_context requestLoop_{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRequestLoop_{requestLoop_.get_executor()};
    SessionSet<HttpSession> requests_;
    /// The requests' own loop; with certificates, the game's, since a TLS session cannot move between loops.
    asio::io_context& requestsOn_;
    Acceptor acceptor_;
    std::thread requestThread_;
    Lifetime life_;  ///< An upgrade that reaches the loop after the listener has gone is closed.
};

}  // namespace velmora::server
