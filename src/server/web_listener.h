#pragma once

#include <optional>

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
class WebListener {
public:
    /// Port 0 takes any free one. Without files, every other request is not found. With certificates, it serves
    /// https and wss. Throws std::runtime_error if it cannot listen.
    WebListener(GameServer& server, asio::io_context& loop, const asio::ip::address& address, quint16 port,
                std::optional<WebFiles> files = {}, WebPatience patience = {}, Tls tls = {});
    ~WebListener();

    quint16 port() const { return acceptor_.port(); }

    /// Game connections that are open or still sending their last bytes, and requests for files.
    std::size_t connections() const { return requests_.size() + sockets_.size(); }

    /// Takes no more connections, and ends those that only ask for files; game connections stay.
    void stop();

private:
    friend HttpSession;

    void accept(Tcp::socket socket);

    GameServer& server_;
    std::optional<WebFiles> files_;
    WebPatience patience_;
    Tls tls_;
    SessionSet<HttpSession> requests_;
    SessionSet<WebSocketSession> sockets_;
    Acceptor acceptor_;
};

}  // namespace velmora::server
