#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "core/lifetime.h"

namespace velmora::server {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

/// A port that is bound and listens, whose connections wait until an Acceptor takes it. A start binds its ports before
/// it makes any file, so that one that cannot listen leaves nothing behind.
class ListeningPort {
public:
    /// Port 0 takes any free one. `name` says which port it is in the reason that it cannot listen: "web port".
    /// Throws std::runtime_error.
    ListeningPort(const asio::ip::address& address, quint16 port, const std::string& name);
    ListeningPort(ListeningPort&& other) noexcept
        : protocol_(other.protocol_), handle_(std::exchange(other.handle_, -1)) {}
    ListeningPort& operator=(ListeningPort&&) = delete;
    ~ListeningPort();

private:
    friend class Acceptor;

    Tcp protocol_;
    int handle_ = -1;
};

/// Takes the connections that come to a port, and hands each one on, until it is stopped or destroyed.
class Acceptor {
public:
    using Accept = std::function<void(Tcp::socket)>;

    Acceptor(asio::io_context& loop, ListeningPort port, Accept accept);
    Acceptor(const Acceptor&) = delete;
    Acceptor& operator=(const Acceptor&) = delete;

    quint16 port() const { return port_; }
    void stop();

private:
    void next();

    /// Those that are already waiting, without a turn of the loop for each.
    void takeWaiting();

    Tcp::acceptor acceptor_;
    asio::steady_timer pause_;
    Accept accept_;
    quint16 port_ = 0;
    Lifetime life_;  ///< A handler that was already due when this went away does nothing.
};

/// The same connection, on another loop. Nothing may wait on it when it moves. Throws boost::system::system_error if
/// the socket has already failed.
Tcp::socket moveTo(asio::io_context& loop, Tcp::socket socket);

/// The peer's address as the server tells clients apart by it (see `addressText`).
QString peerAddress(const Tcp::socket& socket);

}  // namespace velmora::server

namespace velmora::server {

/// The open connections of a listener, which owns them. A connection leaves by `remove` once it has ended; what is
/// left when the listener goes is cut off without a word to anyone.
template <class Session>
class SessionSet {
public:
    SessionSet() = default;
    SessionSet(const SessionSet&) = delete;
    SessionSet& operator=(const SessionSet&) = delete;
    ~SessionSet() { cutOff(); }

    void cutOff() {
        for (auto& [key, session] : std::exchange(all_, {})) session->detach();
    }

    void add(std::shared_ptr<Session> session) { all_.emplace(session.get(), std::move(session)); }
    void remove(const Session* session) { all_.erase(session); }
    std::size_t size() const { return all_.size(); }

private:
    std::unordered_map<const Session*, std::shared_ptr<Session>> all_;
};

}  // namespace velmora::server
