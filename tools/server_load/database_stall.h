#pragma once

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "server_load/load_table.h"

namespace velmora::load {

/// A TCP relay on loopback, on a thread of its own, between the server and its database: it passes on what either
/// says after a delay, and may fall silent, holding everything, as a network that has stopped carrying packets.
class Relay {
public:
    Relay(quint16 target, std::chrono::milliseconds delay);
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay();

    quint16 port() const { return port_; }
    void fallSilent(bool silent);
    /// For what is read from now on.
    void delay(std::chrono::milliseconds delay);

private:
    struct Connection;

    struct Flow;

    void accept();
    void resume();
    void read(const std::shared_ptr<Connection>& connection, Flow& flow);
    void write(const std::shared_ptr<Connection>& connection, Flow& flow);
    static void close(Connection& connection);

    asio::io_context loop_{1};
    Tcp::acceptor acceptor_;
    quint16 target_;
    std::chrono::milliseconds delay_;
    quint16 port_ = 0;
    bool silent_ = false;
    std::vector<std::weak_ptr<Connection>> connections_;
    std::thread thread_;
};

/// A connection of the tool's own to the server's database, which holds it as a backup, a vacuum or a slow disk
/// would: SQLite's file against every writer, PostgreSQL's accounts and ratings against every statement.
class DatabaseHold {
public:
    /// A file, or a postgresql:// address.
    explicit DatabaseHold(const QString& database);
    DatabaseHold(const DatabaseHold&) = delete;
    DatabaseHold& operator=(const DatabaseHold&) = delete;
    ~DatabaseHold();

    void hold();
    void release();

private:
    void run(const QString& sql);

    QSqlDatabase database_;
    bool postgres_ = false;
};

/// Players who come one after another while the tables play, each on a connection of his own from an address of his
/// own: new ones who register, or users who log in and stay. When each asked, and when he was answered.
class Arrivals {
public:
    enum class Kind { Registration, Login };

    struct Answer {
        Stopwatch::time_point sent;
        Stopwatch::time_point answered;
        bool taken = false;  ///< The account made, or the user in the lobby.
    };

    /// Those who log in are users `firstUser` and on.
    Arrivals(asio::io_context& loop, quint16 port, Kind kind, int firstUser)
        : loop_(loop), port_(port), kind_(kind), firstUser_(firstUser) {}

    void sendOne();
    const std::vector<Answer>& answers() const { return answers_; }
    int unanswered() const { return sent_ - static_cast<int>(answers_.size()); }

private:
    struct Arrival;

    void await(const std::shared_ptr<Arrival>& arrival);

    asio::io_context& loop_;
    quint16 port_;
    Kind kind_;
    int firstUser_;
    int sent_ = 0;
    std::vector<Answer> answers_;
    std::vector<std::shared_ptr<Arrival>> staying_;
};

}  // namespace velmora::load
