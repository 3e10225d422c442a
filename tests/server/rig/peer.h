#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <openssl/types.h>

namespace velmora::test {

/// Runs the loop, and Qt's events, until `done` holds. False once nothing has happened on the loop for ten seconds: a
/// busy machine makes the wait longer, not failed.
bool waitUntil(boost::asio::io_context& loop, const std::function<bool()>& done);

/// How a client reaches the server: the game port, or the web port as a browser does; plain, or encrypted with TLS
/// by a client that trusts the test's own authority.
enum class Transport { Tcp, WebSocket, Tls, SecureWebSocket };

bool encrypted(Transport transport);
bool overWebSocket(Transport transport);

std::string toString(Transport transport);

/// How a WebSocket client asks to be let in, and what kind of messages it sends.
struct Upgrade {
    std::string target = "/";
    std::string protocols = "binary";
    bool text = false;
    std::string forwardedFor;  ///< As a web server in front says whom it passes the upgrade on for.
    std::string forwarded;     ///< The same in the standard field.
};

/// Where a connection comes from, and what it sends before anything else, as a proxy's header comes before TLS.
struct Origin {
    std::string address = "127.0.0.1";
    std::string first;
};

/// The far end of a real connection, speaking the wire as plain text.
class Peer {
public:
    Peer(boost::asio::io_context& loop, quint16 port, Transport transport = Transport::Tcp, Upgrade upgrade = {},
         Origin origin = {});
    Peer(Peer&&) = default;
    Peer& operator=(Peer&&) = default;
    ~Peer();

    void write(const std::string& text);

    /// All that has come since the last call. It pings and waits for the echo, or for the connection to end,
    /// so the server has dealt with whatever was written, and "" does mean that it sent nothing.
    std::string heard();

    std::string ask(const std::string& text);

    /// Waits, writing nothing, until what has come since the last call holds `text`; false if it never does.
    bool hears(const std::string& text);

    /// All that comes until the server closes the connection, without writing anything.
    std::string heardUntilClosed();

    bool closed() const;

    /// Ends the connection in good order, as a client that leaves does, and waits until it has ended.
    void leave();

    /// Takes nothing more from the connection, so that what the server sends piles up.
    void stopReading();

    /// The WebSocket subprotocol that the server chose; "" for none, or over TCP.
    std::string subprotocol() const;

    /// The client's end of TLS, for a test that looks into it; null over a plain transport.
    SSL* tls();

private:
    class Connection;

    boost::asio::io_context* loop_;
    std::shared_ptr<Connection> connection_;
};

std::string registration(const std::string& name, const std::string& password = "pw1");
std::string login(const std::string& name, const std::string& password = "pw1");

}  // namespace velmora::test
