#include "server_load/load_table.h"

#include <stdexcept>

#include <boost/asio/write.hpp>
#include <poll.h>

namespace velmora::load {
namespace {

using Error = boost::system::error_code;

std::array<char, 64 * 1024> readBuffer;

void send(Tcp::socket& socket, const std::string& text) {
    asio::write(socket, asio::buffer(text));
}

}  // namespace

std::string userName(int number) {
    return "user" + std::to_string(number);
}

asio::ip::address_v4 loopbackAddress(int number) {
    return asio::ip::make_address_v4((127u << 24) | (1u + static_cast<unsigned>(number) / 254) << 8 |
                                     (1u + static_cast<unsigned>(number) % 254));
}

Tcp::socket connectFrom(asio::io_context& loop, const asio::ip::address_v4& from, quint16 port) {
    Tcp::socket socket(loop);
    socket.open(Tcp::v4());
    socket.bind({from, 0});
    socket.connect({asio::ip::address_v4::loopback(), port});
    socket.set_option(Tcp::no_delay(true));
    return socket;
}

std::string_view readNow(Tcp::socket& socket, Error& error) {
    const std::size_t count = socket.read_some(asio::buffer(readBuffer), error);
    return {readBuffer.data(), error ? 0 : count};
}

void await(Tcp::socket& socket, std::string& unread, const std::string& text, std::chrono::milliseconds patience) {
    const auto until = Stopwatch::now() + patience;
    while (unread.find(text) == std::string::npos) {
        pollfd ready{.fd = socket.native_handle(), .events = POLLIN, .revents = 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Stopwatch::now());
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("waited in vain for " + text.substr(0, 40));
        }
        Error error;
        const std::string_view bytes = readNow(socket, error);
        if (error && error != asio::error::would_block) throw std::runtime_error("lost while waiting for " + text);
        unread += bytes;
    }
    unread.clear();
}

LoadTable::LoadTable(asio::io_context& loop, int firstUser, quint16 port)
    : players_{Player(loop), Player(loop), Player(loop), Player(loop)} {
    for (Player& player : players_) {
        player.name = userName(firstUser++);
        player.socket = connectFrom(loop, asio::ip::address_v4::loopback(), port);
        // Without asking for the rooms: each such answer counts every client, and the set-up would take minutes.
        send(player.socket, "A|" + player.name + "|" + kPassword + "|456|English|web1|2|J|0|");
    }
    for (Player& player : players_) await(player.socket, player.unread, "H|0|");

    Player& host = players_[0];
    send(host.socket, "B|Belote 4 Players|-|1|J|1|");
    await(host.socket, host.unread, "H|1|");
    std::string start = "F|";
    for (int seat = 2; seat <= kSeats; ++seat) {
        Player& guest = players_[seat - 1];
        send(guest.socket, "O" + host.name + "|-|");
        await(host.socket, host.unread, "F|" + guest.name + "|");
        start += "C|" + std::to_string(seat) + "|" + guest.name + "|";
    }
    std::string deal;
    for (int i = 0; i < 32; ++i) deal += "$c11|$f11|$i11|";
    send(host.socket, start + "G|$b4|$e3|$h2|" + deal);
    std::string dealt;
    for (int i = 0; i < 32; ++i) dealt += "$|c|11|";
    for (int seat = 2; seat <= kSeats; ++seat) await(players_[seat - 1].socket, players_[seat - 1].unread, dealt);
}

void LoadTable::listen() {
    for (Player& player : players_) {
        player.socket.non_blocking(true);
        awaitMoves(player);
    }
}

void LoadTable::playCard() {
    Player& mover = players_[cardsPlayed_ % kSeats];
    const std::string slot = std::to_string(cardsPlayed_++ % 8 + 1);
    const Move move{"$|f|" + slot + "|", Stopwatch::now()};
    for (Player& player : players_) {
        if (&player != &mover) player.expected.push_back(move);
    }
    tally_->expected += kSeats - 1;
    Error error;
    const std::string sent = (&mover == &players_[0] ? "$k" : "$l") + slot + "|";
    if (mover.socket.write_some(asio::buffer(sent), error) != sent.size()) ++tally_->wrong;
}

void LoadTable::awaitMoves(Player& player) {
    player.socket.async_wait(Tcp::socket::wait_read, [this, &player](const Error& error) {
        if (error) return;
        Error failure;
        const std::string_view bytes = readNow(player.socket, failure);
        if (failure == asio::error::would_block) return awaitMoves(player);
        if (failure) {
            ++tally_->wrong;
            return;
        }
        takeMoves(player, bytes);
        awaitMoves(player);
    });
}

void LoadTable::takeMoves(Player& player, std::string_view bytes) {
    const Stopwatch::time_point now = Stopwatch::now();
    player.unread += bytes;
    std::string_view unread = player.unread;
    while (!player.expected.empty() && unread.starts_with(player.expected.front().message)) {
        tally_->relayTimes.push_back(now - player.expected.front().sent);
        unread.remove_prefix(player.expected.front().message.size());
        player.expected.pop_front();
    }
    if (player.expected.empty() ? !unread.empty() : !player.expected.front().message.starts_with(unread)) {
        ++tally_->wrong;
        unread = {};
    }
    player.unread = std::string(unread);
}

}  // namespace velmora::load
