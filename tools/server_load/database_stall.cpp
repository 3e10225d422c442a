#include "server_load/database_stall.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <array>
#include <deque>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

namespace velmora::load {

using Error = boost::system::error_code;

/// One direction of a connection: what it has read, each piece with when it is due at the other end.
struct Relay::Flow {
    Flow(Tcp::socket& in, Tcp::socket& out, asio::io_context& loop) : in(in), out(out), timer(loop) {}
    Tcp::socket& in;
    Tcp::socket& out;
    std::array<char, 16 * 1024> buffer{};
    std::deque<std::pair<Stopwatch::time_point, std::string>> due;
    asio::steady_timer timer;
    bool reading = false;
    bool writing = false;
};

/// One of the server's connections to the database, and its two directions.
struct Relay::Connection {
    explicit Connection(asio::io_context& loop)
        : server(loop), database(loop), up(server, database, loop), down(database, server, loop) {}

    Tcp::socket server;
    Tcp::socket database;
    Flow up;
    Flow down;
    bool closed = false;
};

Relay::Relay(quint16 target, std::chrono::milliseconds delay)
    : acceptor_(loop_, {asio::ip::address_v4::loopback(), 0}), target_(target), delay_(delay) {
    port_ = acceptor_.local_endpoint().port();
    accept();
    thread_ = std::thread([this] { loop_.run(); });
}

Relay::~Relay() {
    loop_.stop();
    thread_.join();
}

void Relay::fallSilent(bool silent) {
    asio::post(loop_, [this, silent] {
        silent_ = silent;
        if (!silent) resume();
    });
}

void Relay::delay(std::chrono::milliseconds delay) {
    asio::post(loop_, [this, delay] { delay_ = delay; });
}

void Relay::accept() {
    auto connection = std::make_shared<Connection>(loop_);
    acceptor_.async_accept(connection->server, [this, connection](const Error& error) {
        if (error) return;
        Error failed;
        connection->database.connect({asio::ip::address_v4::loopback(), target_}, failed);
        if (!failed) {
            connection->server.set_option(Tcp::no_delay(true));
            connection->database.set_option(Tcp::no_delay(true));
            connections_.push_back(connection);
            std::erase_if(connections_, [](const auto& held) { return held.expired(); });
            resume();
        }
        accept();
    });
}

void Relay::resume() {
    for (const auto& held : connections_) {
        const auto connection = held.lock();
        if (!connection) continue;
        for (Flow* flow : {&connection->up, &connection->down}) {
            read(connection, *flow);
            write(connection, *flow);
        }
    }
}

// Each direction reads while the relay speaks, and passes each piece on once its delay has passed.
void Relay::read(const std::shared_ptr<Connection>& connection, Flow& flow) {
    if (silent_ || flow.reading || connection->closed) return;
    flow.reading = true;
    flow.in.async_read_some(
        asio::buffer(flow.buffer), [this, connection, &flow](const Error& error, std::size_t count) {
            flow.reading = false;
            if (error) return close(*connection);
            flow.due.emplace_back(Stopwatch::now() + delay_, std::string(flow.buffer.data(), count));
            write(connection, flow);
            read(connection, flow);
        });
}

void Relay::write(const std::shared_ptr<Connection>& connection, Flow& flow) {
    if (silent_ || flow.writing || flow.due.empty() || connection->closed) return;
    flow.writing = true;
    flow.timer.expires_at(flow.due.front().first);
    flow.timer.async_wait([this, connection, &flow](const Error&) {
        if (silent_ || connection->closed) {
            flow.writing = false;
            return;
        }
        asio::async_write(flow.out, asio::buffer(flow.due.front().second),
                          [this, connection, &flow](const Error& error, std::size_t) {
                              flow.writing = false;
                              if (error) return close(*connection);
                              flow.due.pop_front();
                              write(connection, flow);
                          });
    });
}

void Relay::close(Connection& connection) {
    connection.closed = true;
    Error ignored;
    connection.server.close(ignored);
    connection.database.close(ignored);
}

DatabaseHold::DatabaseHold(const QString& database) : postgres_(database.startsWith("postgres")) {
    database_ = QSqlDatabase::addDatabase(postgres_ ? "QPSQL" : "QSQLITE", "hold");
    if (postgres_) {
        const QUrl url(database);
        database_.setHostName(url.host());
        if (url.port() != -1) database_.setPort(url.port());
        database_.setUserName(url.userName());
        database_.setDatabaseName(url.path().mid(1));
    } else {
        database_.setDatabaseName(database);
    }
    if (!database_.open()) {
        throw std::runtime_error("cannot open the database to hold it: " + database_.lastError().text().toStdString());
    }
}

DatabaseHold::~DatabaseHold() {
    database_.close();
    database_ = {};
    QSqlDatabase::removeDatabase("hold");
}

void DatabaseHold::hold() {
    if (!postgres_) return run("BEGIN EXCLUSIVE");
    run("BEGIN");
    run("LOCK TABLE accounts, ratings, rated_matches IN ACCESS EXCLUSIVE MODE");
}

void DatabaseHold::release() {
    run("COMMIT");
}

void DatabaseHold::run(const QString& sql) {
    QSqlQuery query(database_);
    if (!query.exec(sql))
        throw std::runtime_error("cannot hold the database: " + query.lastError().text().toStdString());
}

/// One who comes, and what he has heard.
struct Arrivals::Arrival {
    explicit Arrival(Tcp::socket socket) : socket(std::move(socket)) {}
    Tcp::socket socket;
    std::array<char, 4096> buffer{};
    std::string heard;
    Stopwatch::time_point sent;
};

void Arrivals::sendOne() {
    // From addresses apart from the tables', each its own, so that no limit of new accounts by address is met.
    constexpr int kFirstAddress = 40000;
    const int number = sent_++;
    auto arrival = std::make_shared<Arrival>(connectFrom(loop_, loopbackAddress(kFirstAddress + number), port_));
    arrival->sent = Stopwatch::now();
    const std::string asked =
        kind_ == Kind::Registration
            ? "IFirst|-|new@example.org|new" + std::to_string(number) + "|" + kPassword + "|web1|456|English|Wales|1|"
            : "A|" + userName(firstUser_ + number) + "|" + kPassword + "|456|English|web1|2|J|0|";
    asio::write(arrival->socket, asio::buffer(asked));
    await(arrival);
}

void Arrivals::await(const std::shared_ptr<Arrival>& arrival) {
    arrival->socket.async_read_some(
        asio::buffer(arrival->buffer), [this, arrival](const Error& error, std::size_t count) {
            arrival->heard.append(arrival->buffer.data(), error ? 0 : count);
            const std::string& heard = arrival->heard;
            const auto answer = heard.find("M|");
            const bool registered = answer != std::string::npos && heard.find('|', answer + 2) != std::string::npos;
            const bool loggedIn = heard.find("H|0|") != std::string::npos;
            if (!registered && !loggedIn && !error) return await(arrival);
            const bool taken = kind_ == Kind::Registration ? heard.ends_with("M|0|") : heard.starts_with("A|");
            answers_.push_back({arrival->sent, Stopwatch::now(), taken});
            // A user stays in the lobby, as one who has logged in does.
            if (kind_ == Kind::Login && taken) staying_.push_back(arrival);
        });
}

}  // namespace velmora::load
