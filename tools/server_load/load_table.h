#pragma once

#include <QTcpSocket>
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

namespace velmora::load {

using Stopwatch = std::chrono::steady_clock;

inline constexpr int kSeats = 4;
inline constexpr const char* kPassword = "pw1";

QByteArray userName(int number);

/// Runs the event loop until `done` holds. False if it does not within `limit`.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

struct Tally {
    int expected = 0;
    int wrong = 0;
    std::vector<Stopwatch::duration> relayTimes;  ///< One for each receiver of each move.
};

/// Four users who log in, sit down to Belote and then play a card whenever they are told to.
class LoadTable {
public:
    /// Returns once all are dealt in. Throws std::runtime_error if the server does not get them there.
    LoadTable(int firstUser, quint16 port, Tally& tally);

    void playCard();

private:
    struct Move {
        QByteArray message;
        Stopwatch::time_point sent;
    };

    struct Player {
        QByteArray name;
        QTcpSocket socket;
        QByteArray unread;
        std::deque<Move> expected;
    };

    static void await(Player& player, const QByteArray& text);
    void takeMoves(Player& player);

    std::array<Player, kSeats> players_;
    Tally& tally_;
    int cardsPlayed_ = 0;
};

}  // namespace velmora::load
