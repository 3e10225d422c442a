#include "server_load/load_table.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <stdexcept>

namespace velmora::load {

QByteArray userName(int number) {
    return "user" + QByteArray::number(number);
}

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(limit);
    while (!done() && patience.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

LoadTable::LoadTable(int firstUser, quint16 port, Tally& tally) : tally_(tally) {
    for (Player& player : players_) {
        player.name = userName(firstUser++);
        player.socket.connectToHost(QHostAddress::LocalHost, port);
        if (!player.socket.waitForConnected()) throw std::runtime_error(player.socket.errorString().toStdString());
        player.socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        player.socket.write("A|" + player.name + "|" + kPassword + "|456|English|web1|2|E|Belote 4 Players|");
    }
    for (Player& player : players_) await(player, "*|E|");

    Player& host = players_[0];
    host.socket.write("B|Belote 4 Players|-|1|J|1|");
    await(host, "H|1|");
    QByteArray start = "F|";
    for (int seat = 2; seat <= kSeats; ++seat) {
        Player& guest = players_[seat - 1];
        guest.socket.write("O" + host.name + "|-|");
        guest.socket.flush();
        await(host, "F|" + guest.name + "|");
        start += "C|" + QByteArray::number(seat) + "|" + guest.name + "|";
    }
    host.socket.write(start + "G|$b4|$e3|$h2|" + QByteArray("$c11|$f11|$i11|").repeated(32));
    host.socket.flush();
    for (int seat = 2; seat <= kSeats; ++seat) await(players_[seat - 1], QByteArray("$|c|11|").repeated(32));

    for (Player& player : players_) {
        QObject::connect(&player.socket, &QTcpSocket::readyRead, [this, &player] { takeMoves(player); });
    }
}

void LoadTable::await(Player& player, const QByteArray& text) {
    while (!(player.unread += player.socket.readAll()).contains(text)) {
        // Waiting on one socket alone keeps the set-up quick however many others there are.
        if (!player.socket.waitForReadyRead(20'000)) {
            throw std::runtime_error((player.name + " waited in vain for " + text).toStdString());
        }
    }
    player.unread.clear();
}

void LoadTable::playCard() {
    Player& mover = players_[cardsPlayed_ % kSeats];
    const QByteArray slot = QByteArray::number(cardsPlayed_++ % 8 + 1);
    const Move move{"$|f|" + slot + "|", Stopwatch::now()};
    for (Player& player : players_) {
        if (&player != &mover) player.expected.push_back(move);
    }
    tally_.expected += kSeats - 1;
    mover.socket.write((&mover == &players_[0] ? "$k" : "$l") + slot + "|");
    mover.socket.flush();
}

void LoadTable::takeMoves(Player& player) {
    player.unread += player.socket.readAll();
    while (!player.expected.empty() && player.unread.startsWith(player.expected.front().message)) {
        tally_.relayTimes.push_back(Stopwatch::now() - player.expected.front().sent);
        player.unread.remove(0, player.expected.front().message.size());
        player.expected.pop_front();
    }
    if (player.expected.empty() ? !player.unread.isEmpty()
                                : !player.expected.front().message.startsWith(player.unread)) {
        ++tally_.wrong;
        player.unread.clear();
    }
}

}  // namespace velmora::load
