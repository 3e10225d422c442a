#pragma once

#include <deque>

#include "server_load/load_table.h"

namespace velmora::load {

/// Connections that only stay open: half of them users who log in and then wait in the lobby, half strangers who
/// never log in, and connect again whenever the server sends them away. They come from many loopback addresses, as
/// many as the server's limit of strangers from one address asks for.
class IdleCrowd {
public:
    /// Users are numbered from `firstUser` on; their accounts must exist.
    IdleCrowd(asio::io_context& loop, quint16 port, int count, int firstUser);

    /// Connects them all, logs the users in and returns once the server has let them in.
    void open();

    int loggedIn() const { return loggedIn_; }
    long reconnections() const { return reconnections_; }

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

    asio::io_context& loop_;
    quint16 port_;
    std::deque<Member> members_;
    int loggedIn_ = 0;
    long reconnections_ = 0;
    bool opened_ = false;
};

}  // namespace velmora::load
