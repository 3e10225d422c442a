#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/steady_timer.hpp>

#include "server_load/load_table.h"

namespace velmora::load {

/// Connections that only stay open: half of them users who log in and then wait in the lobby, half strangers who
/// never log in, and connect again whenever the server sends them away. They come from many loopback addresses, as
/// many as the server's limit of strangers from one address asks for.
///
/// They run on a thread of their own, so that connecting again, which waits for the kernel, holds up none of the
/// tables' clients, whose times are what is measured.
class IdleCrowd {
public:
    /// Users are numbered from `firstUser` on; their accounts must exist.
    IdleCrowd(quint16 port, int count, int firstUser);

    /// Stops them all.
    ~IdleCrowd();

    IdleCrowd(const IdleCrowd&) = delete;
    IdleCrowd& operator=(const IdleCrowd&) = delete;

    /// Connects the users, who log in, and begins to bring the strangers, spread over the time that the server gives a
    /// stranger, so that they are sent away, and come again, a few at a time.
    void open();

    /// All the users are in, and every stranger has come.
    bool complete() const { return loggedIn_ == users_ && strangersCome_ == strangers_; }

    long reconnections() const { return reconnections_; }

    /// Why the crowd stopped, if it did: a user was sent away, or a connection could not be made.
    std::optional<std::string> failure() const;

private:
    struct Member {
        Member(asio::io_context& loop, asio::ip::address_v4 from) : socket(loop), from(from) {}
        Tcp::socket socket;
        asio::ip::address_v4 from;
        std::string name;  ///< Empty for a stranger.
        bool in = false;
    };

    void connect(Member& member);
    void listen(Member& member);
    void bringStrangers();

    void fail(const std::string& reason);

    asio::io_context loop_{1};
    quint16 port_;
    std::deque<Member> members_;  ///< The strangers first.
    asio::steady_timer pace_;
    int strangers_ = 0;
    int users_ = 0;
    std::atomic<int> strangersCome_ = 0;
    std::atomic<int> loggedIn_ = 0;
    std::atomic<long> reconnections_ = 0;
    mutable std::mutex failureLock_;
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace velmora::load
