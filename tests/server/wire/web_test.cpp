#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <list>
#include <thread>

#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gmock/gmock.h>

#include "server/accounts/limits.h"
#include "server/accounts/sqlite_account_store.h"
#include "server/log/refusals.h"
#include "server/rig/logged_server.h"
#include "server/rig/peer.h"
#include "server/rig/test_authority.h"
#include "server/wire/web_listener.h"
#include "support/manual_clock.h"

namespace velmora::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace fs = std::filesystem;
using Response = http::response<http::string_body>;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A server's web port, with the web client's files in a folder of the test's own, beside a file that must stay
/// private.
class Web : public testing::Test, protected LoggedServer {
protected:
    Web() {
        writeFile(site / "index.html", "<html>");
        writeFile(site / "app.wasm", "wasm");
        writeFile(site / "app.js", "plain js");
        writeFile(site / "app.js.gz", "packed js");
        writeFile(site / "sub" / "page.txt", "text");
        writeFile(site / ".secret", "hidden");
        writeFile(outside / "private.txt", "private");
        fs::create_symlink(outside / "private.txt", site / "escape.txt");
        fs::create_symlink(site / "app.wasm", site / "alias.wasm");
        files.emplace(server, loop, asio::ip::address_v4::loopback(), 0, server::WebFiles(site));
    }

    /// The answer, or one of status "unknown" if the server ends the connection without one.
    Response fetch(const std::string& target, http::verb method = http::verb::get,
                   const std::map<std::string, std::string>& headers = {}) {
        return fetch(files->port(), target, method, headers);
    }

    Response fetch(quint16 port, const std::string& target, http::verb method = http::verb::get,
                   const std::map<std::string, std::string>& headers = {}) {
        beast::tcp_stream stream(loop);
        stream.socket().connect({asio::ip::address_v4::loopback(), port});
        http::request<http::string_body> request(method, target, 11);
        request.set(http::field::host, "localhost");
        for (const auto& [name, value] : headers) request.set(name, value);
        http::response_parser<http::string_body> parser;
        parser.skip(method == http::verb::head);
        beast::flat_buffer buffer;
        bool done = false;
        http::async_write(stream, request, [&](beast::error_code error, std::size_t) {
            if (error) return void(done = true);
            http::async_read(stream, buffer, parser, [&](beast::error_code, std::size_t) { done = true; });
        });
        EXPECT_TRUE(waitUntil(loop, [&] { return done; }));
        if (parser.is_header_done()) return parser.release();
        Response none;
        none.result(http::status::unknown);
        return none;
    }

    QTemporaryDir folder;
    fs::path site = fs::path(folder.filePath("site").toStdString());
    fs::path outside = fs::path(folder.filePath("outside").toStdString());
    std::optional<server::WebListener> files;
};

TEST_F(Web, ServesTheFilesOfItsFolderAndNothingElse) {
    const std::tuple<std::string, http::status, std::string, std::string> cases[] = {
        {"/", http::status::ok, "text/html; charset=utf-8", "<html>"},
        {"/index.html?from=menu#top", http::status::ok, "text/html; charset=utf-8", "<html>"},
        {"/app.wasm", http::status::ok, "application/wasm", "wasm"},
        {"/alias.wasm", http::status::ok, "application/wasm", "wasm"},
        {"/sub/page.txt", http::status::ok, "text/plain; charset=utf-8", "text"},
        {"/sub/%70age.txt", http::status::ok, "text/plain; charset=utf-8", "text"},
        {"/missing.html", http::status::not_found, "", ""},
        {"/sub", http::status::not_found, "", ""},
        {"/sub/", http::status::not_found, "", ""},
        {"/../outside/private.txt", http::status::not_found, "", ""},
        {"/sub/%2e%2e/%2e%2e/outside/private.txt", http::status::not_found, "", ""},
        {"/sub/..%2f..%2foutside/private.txt", http::status::not_found, "", ""},
        {"/escape.txt", http::status::not_found, "", ""},
        {"/.secret", http::status::not_found, "", ""},
        {"//app.wasm", http::status::not_found, "", ""},
        {"/app.wasm%00.html", http::status::not_found, "", ""},
        {"/sub\\page.txt", http::status::not_found, "", ""},
        {"app.wasm", http::status::not_found, "", ""},
    };
    for (const auto& [target, status, type, body] : cases) {
        const Response response = fetch(target);
        EXPECT_EQ(response.result(), status) << target;
        if (status != http::status::ok) continue;
        EXPECT_EQ(response[http::field::content_type], type) << target;
        EXPECT_EQ(response.body(), body) << target;
    }
}

TEST_F(Web, SendsThePackedCopyToABrowserThatTakesGzip) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"gzip, deflate, br", "packed js", "gzip"},
        {"br;q=1.0, GZIP;q=0.5", "packed js", "gzip"},
        {"gzip;q=0", "plain js", ""},
        {"deflate", "plain js", ""},
    };
    for (const auto& [accepted, body, encoding] : cases) {
        const Response response = fetch("/app.js", http::verb::get, {{"Accept-Encoding", accepted}});
        EXPECT_EQ(response.body(), body) << accepted;
        EXPECT_EQ(response[http::field::content_encoding], encoding) << accepted;
        EXPECT_EQ(response[http::field::content_type], "text/javascript; charset=utf-8") << accepted;
    }
    EXPECT_EQ(fetch("/app.wasm", http::verb::get, {{"Accept-Encoding", "gzip"}}).body(), "wasm") << "none beside it";
}

TEST_F(Web, AnswersHeadAndRefusesTheOtherMethods) {
    const Response head = fetch("/app.wasm", http::verb::head);
    EXPECT_EQ(head.result(), http::status::ok);
    EXPECT_EQ(head[http::field::content_length], "4");
    EXPECT_EQ(head.body(), "");
    EXPECT_EQ(fetch("/app.wasm", http::verb::post).result(), http::status::method_not_allowed);
    EXPECT_EQ(fetch("/app.wasm", http::verb::delete_).result(), http::status::method_not_allowed);
}

TEST_F(Web, WithoutAFolderNothingIsFound) {
    const server::WebListener bare(server, loop, asio::ip::address_v4::loopback(), 0);
    EXPECT_EQ(fetch(bare.port(), "/").result(), http::status::not_found);
    EXPECT_EQ(fetch(bare.port(), "/index.html").result(), http::status::not_found);
}

TEST_F(Web, AnOversizedRequestIsCutOff) {
    const Response response = fetch("/app.wasm", http::verb::get, {{"X-Padding", std::string(9000, 'x')}});
    EXPECT_EQ(response.result(), http::status::unknown) << "no answer";
    EXPECT_EQ(fetch("/app.wasm").body(), "wasm") << "and the next one is served";
}

/// A browser on a slow network: it takes what the server sends a little at a time, and says when the server has ended
/// the connection.
class SlowReader {
public:
    /// Between two pieces, which are no larger than its buffer.
    static constexpr std::chrono::milliseconds kPause{10};
    static constexpr std::size_t kPiece = 64 * 1024;

    SlowReader(asio::io_context& loop, quint16 port) : socket_(loop), pause_(loop) {
        socket_.open(asio::ip::tcp::v4());
        socket_.set_option(asio::socket_base::receive_buffer_size(kPiece));
        socket_.connect({asio::ip::address_v4::loopback(), port});
    }

    void send(const std::string& text) { asio::write(socket_, asio::buffer(text)); }

    void readSlowly() {
        socket_.async_read_some(asio::buffer(piece_), [this](boost::system::error_code error, std::size_t count) {
            received_.append(piece_.data(), count);
            if (error) return void(ended_ = true);
            pause_.expires_after(kPause);
            pause_.async_wait([this](boost::system::error_code) { readSlowly(); });
        });
    }

    bool ended() const { return ended_; }
    const std::string& received() const { return received_; }

private:
    asio::ip::tcp::socket socket_;
    asio::steady_timer pause_;
    std::array<char, kPiece> piece_{};
    std::string received_;
    bool ended_ = false;
};

TEST_F(Web, ALargeFileReachesASlowBrowserButASlowRequestIsCutOff) {
    // Far more than the kernel's buffers hold, so the answer takes many times the time that each piece has: at least
    // 384 pauses of the reader, almost four seconds on any machine. A piece comes within a pause, or a little later on
    // a busy machine, and so far within the time that it has.
    constexpr std::size_t kLarge = 24 * 1024 * 1024;
    constexpr auto kPieceTime = 2000ms;
    static_assert(kLarge / SlowReader::kPiece * SlowReader::kPause > kPieceTime);
    const std::string large(kLarge, 'w');
    writeFile(site / "large.wasm", large);
    const server::WebListener patient(server, loop, asio::ip::address_v4::loopback(), 0, server::WebFiles(site),
                                      {.toAsk = kPieceTime, .toTakePiece = kPieceTime});

    SlowReader download(loop, patient.port());
    const auto start = std::chrono::steady_clock::now();
    download.send("GET /large.wasm HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    download.readSlowly();
    ASSERT_TRUE(waitUntil(loop, [&] { return download.ended(); }));
    EXPECT_GT(std::chrono::steady_clock::now() - start, kPieceTime) << "slower than one piece may be";
    const std::string& received = download.received();
    const auto headEnd = received.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    EXPECT_EQ(received.size() - headEnd - 4, large.size()) << "the whole file";

    // Half a request is cut off once its time is up, however busy the machine.
    const server::WebListener impatient(server, loop, asio::ip::address_v4::loopback(), 0, server::WebFiles(site),
                                        {.toAsk = 200ms});
    SlowReader asker(loop, impatient.port());
    asker.send("GET /app.wasm HTTP/1.1\r\nHost: local");
    asker.readSlowly();
    ASSERT_TRUE(waitUntil(loop, [&] { return asker.ended(); }));
    EXPECT_EQ(asker.received(), "") << "no answer to half a request";
}

// A connection that the port accepted just before it stopped, but that reached the thread that serves it only after
// that thread's connections were cut off, is closed there unanswered. The port's connections run on the test's loop,
// which does not turn until the port has stopped. It is closed at once, not when its next request is due, which here
// is not for a day.
TEST_F(Web, AConnectionAcceptedAsThePortStopsIsClosedUnanswered) {
    auto patient = TestAuthority::ours().tls(loop);
    patient.timeToShakeHands = 24h;
    server::WebListener page(server, loop, asio::ip::address_v4::loopback(), 0, server::WebFiles(site),
                             {.toAsk = 24h, .toTakePiece = 24h}, patient);
    SlowReader browser(loop, page.port());
    browser.send("GET /index.html HTTP/1.1\r\nHost: localhost\r\n\r\n");
    const auto acceptedBy = std::chrono::steady_clock::now() + 10s;
    while (page.connections() == 0 && std::chrono::steady_clock::now() < acceptedBy) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(page.connections(), 1u) << "accepted, and on its way to the loop";

    page.stop();
    browser.readSlowly();
    ASSERT_TRUE(waitUntil(loop, [&] { return browser.ended(); }));
    EXPECT_EQ(browser.received(), "") << "no answer after the stop";
    EXPECT_EQ(page.connections(), 0u);
}

/// Connections from one address that ask for nothing; those that the server ends say so.
class Crowd {
public:
    Crowd(asio::io_context& loop, const asio::ip::address_v4& from, quint16 port, int count) {
        for (int i = 0; i < count; ++i) {
            auto& member = members_.emplace_back(std::make_shared<Member>(loop));
            member->socket.open(asio::ip::tcp::v4());
            member->socket.bind({from, 0});
            member->socket.connect({asio::ip::address_v4::loopback(), port});
            member->socket.async_read_some(asio::buffer(member->byte),
                                           [member](boost::system::error_code, std::size_t) { member->ended = true; });
        }
    }

    /// Not counting one that left.
    int ended() const {
        return static_cast<int>(
            std::ranges::count_if(members_, [](const auto& member) { return member->ended && !member->left; }));
    }

    /// The first that the server kept leaves.
    void leave() {
        for (auto& member : members_) {
            if (!member->ended) {
                member->left = true;
                return member->socket.close();
            }
        }
    }

    /// All leave, those that the server kept and those that it turned away.
    void disperse() {
        for (auto& member : members_) {
            member->left = true;
            member->socket.close();
        }
    }

private:
    struct Member {
        explicit Member(asio::io_context& loop) : socket(loop) {}
        asio::ip::tcp::socket socket;
        std::array<char, 1> byte{};
        bool ended = false;
        bool left = false;
    };
    std::vector<std::shared_ptr<Member>> members_;  ///< Each also held by its read, which may end after the crowd.
};

TEST_F(Web, AnAddressMayHoldOnlySoManyConnectionsThatAreNotYetGameOnes) {
    const server::WebListener secure(server, loop, asio::ip::address_v4::loopback(), 0, server::WebFiles(site), {},
                                     TestAuthority::ours().tls(loop));
    for (const server::WebListener* port : std::array<const server::WebListener*, 2>{&*files, &secure}) {
        const int allowed = server::limits::kStrangersPerAddress;
        Crowd crowd(loop, asio::ip::address_v4::loopback(), port->port(), 2 * allowed);
        ASSERT_TRUE(waitUntil(loop, [&] { return crowd.ended() == allowed; })) << crowd.ended();
        EXPECT_EQ(port->connections(), static_cast<std::size_t>(allowed));
        if (port == &*files) {
            beast::tcp_stream other(loop);
            other.socket().open(asio::ip::tcp::v4());
            other.socket().bind({asio::ip::make_address_v4("127.0.0.2"), 0});
            other.socket().connect({asio::ip::address_v4::loopback(), port->port()});
            http::request<http::string_body> request(http::verb::get, "/", 11);
            request.set(http::field::host, "localhost");
            http::write(other, request);
            Response response;
            beast::flat_buffer buffer;
            bool done = false;
            http::async_read(other, buffer, response, [&](beast::error_code, std::size_t) { done = true; });
            ASSERT_TRUE(waitUntil(loop, [&] { return done; }));
            EXPECT_EQ(response.body(), "<html>") << "another address's page still loads";
        }
        crowd.leave();
        ASSERT_TRUE(waitUntil(loop, [&] { return port->connections() == static_cast<std::size_t>(allowed - 1); }));
        Crowd next(loop, asio::ip::address_v4::loopback(), port->port(), 2);
        ASSERT_TRUE(waitUntil(loop, [&] { return next.ended() == 1; }));
        EXPECT_EQ(crowd.ended(), allowed) << "one place came free, and the next to come takes it";

        // Each that was turned away was told to the game's loop before its socket closed.
        loop.poll();
        clock.advance(server::Refusals::kPeriod);
        EXPECT_THAT(log, testing::ElementsAre(
                             "127.0.0.1 is one connection too many on the web port",
                             QString("127.0.0.1 was one connection too many %1 more times in 5 s").arg(allowed)));
        log.clear();
        clock.advance(server::Refusals::kPeriod);
    }
}

/// A browser that asks to play, on a loop of its own, and reads what the server answers: over TLS when `trust` is set.
class Upgrading {
public:
    Upgrading(asio::io_context& loop, quint16 port, ssl::context* trust) {
        if (trust) {
            secure_.emplace(loop, *trust);
            secure_->next_layer().connect({asio::ip::address_v4::loopback(), port});
            SSL_set_tlsext_host_name(secure_->native_handle(), "localhost");
            secure_->handshake(ssl::stream_base::client);
            asio::write(*secure_, asio::buffer(kAsk));
            asio::async_read_until(*secure_, asio::dynamic_buffer(answer_), "\r\n\r\n",
                                   [this](boost::system::error_code, std::size_t) { answered_ = true; });
        } else {
            plain_.emplace(loop);
            plain_->connect({asio::ip::address_v4::loopback(), port});
            asio::write(*plain_, asio::buffer(kAsk));
            asio::async_read_until(*plain_, asio::dynamic_buffer(answer_), "\r\n\r\n",
                                   [this](boost::system::error_code, std::size_t) { answered_ = true; });
        }
    }

    bool upgraded() const { return answered_ && answer_.starts_with("HTTP/1.1 101 "); }
    bool left() const { return left_; }

    /// At once, with a reset, so that what the server still writes to it fails.
    void leave() {
        auto& socket = secure_ ? secure_->next_layer() : *plain_;
        socket.set_option(asio::socket_base::linger(true, 0));
        socket.close();
        left_ = true;
    }

private:
    static constexpr std::string_view kAsk =
        "GET / HTTP/1.1\r\nHost: localhost\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
        "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

    std::optional<asio::ip::tcp::socket> plain_;
    std::optional<ssl::stream<asio::ip::tcp::socket>> secure_;
    std::string answer_;
    bool answered_ = false;
    bool left_ = false;
};

// An upgrade holds its address's place until the server has counted its game connection, wherever it waits: on its way
// to the game's loop, or with its answer written and the server not yet told. The game's loop does not turn meanwhile,
// as though a move took all of its time. Once the server has them, done or failed, every place is back.
TEST_F(Web, AnUpgradeHoldsItsPlaceUntilTheServerCountsIt) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    const server::WebListener secure(server, loop, asio::ip::address_v4::loopback(), 0, server::WebFiles(site), {},
                                     tls);
    const auto trust = TestAuthority::ours().clientContext();
    const int allowed = server::limits::kStrangersPerAddress;
    for (const server::WebListener* port : std::array<const server::WebListener*, 2>{&*files, &secure}) {
        const bool encrypted = port == &secure;
        asio::io_context browsers;
        std::list<Upgrading> upgrades;
        for (int i = 0; i < allowed; ++i) upgrades.emplace_back(browsers, port->port(), encrypted ? &*trust : nullptr);
        // A plain upgrade waits for the game's loop to take it; an encrypted one is answered on its TLS thread, and
        // the server is told on the game's loop.
        const auto waiting = [&] {
            return encrypted ? std::ranges::all_of(upgrades, &Upgrading::upgraded) : port->connections() == 0;
        };
        const auto turn = [&browsers] {
            browsers.restart();
            browsers.run_for(2ms);
        };
        const auto by = std::chrono::steady_clock::now() + 10s;
        while (!waiting() && std::chrono::steady_clock::now() < by) turn();
        ASSERT_TRUE(waiting()) << encrypted;

        const auto asked = [&](const asio::ip::address_v4& from) {
            beast::tcp_stream stream(browsers);
            stream.socket().open(asio::ip::tcp::v4());
            stream.socket().bind({from, 0});
            stream.socket().connect({asio::ip::address_v4::loopback(), port->port()});
            http::request<http::string_body> request(http::verb::get, "/", 11);
            request.set(http::field::host, "localhost");
            http::write(stream, request);
            Response response;
            beast::flat_buffer buffer;
            std::optional<beast::error_code> read;
            http::async_read(stream, buffer, response, [&](beast::error_code error, std::size_t) { read = error; });
            const auto by = std::chrono::steady_clock::now() + 5s;
            while (!read && std::chrono::steady_clock::now() < by) turn();
            return read && !*read ? response.body() : std::string("no answer");
        };
        EXPECT_EQ(asked(asio::ip::address_v4::loopback()), "no answer") << encrypted << ": one too many";
        EXPECT_EQ(asked(asio::ip::make_address_v4("127.0.0.2")), "<html>") << encrypted << ": another address";

        // Half of them leave before the game's loop turns: a plain one's answer then cannot be written.
        bool leaves = true;
        for (auto& upgrade : upgrades) {
            if (std::exchange(leaves, !leaves)) upgrade.leave();
        }
        // Until those who stayed have been answered, and those who left have ended; and then a little longer, for the
        // game's loop to take up what the answers' writes left it.
        const auto settled = [&] {
            return port->connections() == static_cast<std::size_t>(allowed / 2) &&
                   std::ranges::all_of(upgrades, [](const Upgrading& u) { return u.left() || u.upgraded(); });
        };
        const auto settledBy = std::chrono::steady_clock::now() + 10s;
        while (!settled() && std::chrono::steady_clock::now() < settledBy) {
            turn();
            loop.restart();
            loop.run_for(2ms);
        }
        ASSERT_TRUE(settled()) << encrypted << ": " << port->connections();
        // Then every place comes back, and no more than those: a crowd of one more than the address may have sees
        // one of them turned away. The game's loop may still be taking up what the answers' writes left it, and the
        // crowd of a try that came too early gives its places back as it goes; the next tries again.
        std::optional<Crowd> crowd;
        const auto placesBack = [&] {
            if (crowd) crowd->disperse();
            crowd.emplace(loop, asio::ip::address_v4::loopback(), port->port(), allowed + 1);
            if (!waitUntil(loop, [&] { return crowd->ended() > 0; })) return false;
            // Connections are let in or turned away in the order in which they came: once one that came after the
            // crowd is answered, each of the crowd's has been, and those turned away are closed.
            EXPECT_EQ(asked(asio::ip::make_address_v4("127.0.0.2")), "<html>") << encrypted;
            loop.restart();
            loop.poll();
            return crowd->ended() == 1;
        };
        const auto placesBy = std::chrono::steady_clock::now() + 10s;
        bool back = placesBack();
        while (!back && std::chrono::steady_clock::now() < placesBy) back = placesBack();
        ASSERT_TRUE(back) << encrypted << ": every place is back, and no more than those; turned away "
                          << crowd->ended();
        // Until the crowd's are the port's only connections, so that the next port's game connections are the only
        // strangers of their address.
        upgrades.clear();
        ASSERT_TRUE(waitUntil(loop, [&] { return port->connections() == static_cast<std::size_t>(allowed); }));
    }
}

TEST_F(Web, FilesAreSentWhileTheGameIsBusy) {
    // The game's loop does not run meanwhile, as though a move took all of its time.
    asio::io_context browser;
    beast::tcp_stream stream(browser);
    stream.socket().connect({asio::ip::address_v4::loopback(), files->port()});
    http::request<http::string_body> request(http::verb::get, "/app.wasm", 11);
    request.set(http::field::host, "localhost");
    http::write(stream, request);
    beast::flat_buffer buffer;
    Response response;
    bool done = false;
    http::async_read(stream, buffer, response, [&](beast::error_code, std::size_t) { done = true; });
    browser.run_for(60s);
    ASSERT_TRUE(done);
    EXPECT_EQ(response.body(), "wasm");
}

TEST_F(Web, AGameConnectionUpgradesOnAnyPathWithTheSubprotocolIfOffered) {
    const std::pair<Upgrade, std::string> cases[] = {
        {Upgrade{}, "binary"},
        {Upgrade{.target = "/play/belote?room=1"}, "binary"},
        {Upgrade{.protocols = "chat, binary"}, "binary"},
        {Upgrade{.protocols = ""}, ""},
        {Upgrade{.protocols = "", .text = true}, ""},
    };
    for (const auto& [upgrade, chosen] : cases) {
        Peer peer(loop, files->port(), Transport::WebSocket, upgrade);
        EXPECT_EQ(peer.subprotocol(), chosen) << upgrade.target << " " << upgrade.protocols;
        EXPECT_EQ(peer.ask("J|1|J|2|"), "H|1|H|2|") << upgrade.target << " " << upgrade.protocols;
    }
}

}  // namespace
}  // namespace velmora::test
