#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <functional>
#include <future>
#include <list>
#include <thread>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "server/accounts/limits.h"
#include "server/log/refusals.h"
#include "server/rig/server_test.h"
#include "server/rig/test_authority.h"
#include "server/wire/ticket_keys.h"
#include "server/wire/tls_stream.h"

namespace velmora::test {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using Tcp = asio::ip::tcp;
using testing::StartsWith;

const auto kLoopback = asio::ip::address_v4::loopback();

/// The ports of the suites, which take TLS and plain connections alike, and others made in the test.
class Tls : public ServerTest {
protected:
    /// The authority that signed the certificate that a port shows, to a client that checks nothing.
    std::string issuerAt(quint16 port) {
        ssl::context context(ssl::context::tls_client);
        ssl::stream<Tcp::socket> stream(loop, context);
        stream.next_layer().connect({kLoopback, port});
        std::optional<boost::system::error_code> result;
        stream.async_handshake(ssl::stream_base::client,
                               [&](const boost::system::error_code& error) { result = error; });
        EXPECT_TRUE(waitUntil(loop, [&] { return result.has_value(); }));
        if (!result || *result) return "no handshake";
        X509* certificate = SSL_get1_peer_certificate(stream.native_handle());
        std::array<char, 256> name{};
        X509_NAME_oneline(X509_get_issuer_name(certificate), name.data(), name.size());
        X509_free(certificate);
        return name.data();
    }

    static void copy(const QString& from, const QString& to) {
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
};

/// A browser's https connection to a web port, whose TLS the test reaches into. It counts the TLS 1.3 KeyUpdate
/// messages that the server sends it.
class Browser {
public:
    Browser(asio::io_context& loop, quint16 port)
        : loop_(loop), trust_(TestAuthority::ours().clientContext()), stream_(loop, *trust_) {
        stream_.next_layer().connect({kLoopback, port});
        SSL_set_tlsext_host_name(ssl(), "localhost");
        SSL_set_msg_callback_arg(ssl(), &keyUpdates_);
        SSL_set_msg_callback(ssl(),
                             [](int written, int, int type, const void* bytes, std::size_t size, SSL*, void* count) {
                                 constexpr std::uint8_t kKeyUpdate = 24;
                                 if (!written && type == SSL3_RT_HANDSHAKE && size > 0 &&
                                     *static_cast<const std::uint8_t*>(bytes) == kKeyUpdate) {
                                     ++*static_cast<int*>(count);
                                 }
                             });
        std::optional<boost::system::error_code> shaken;
        stream_.async_handshake(ssl::stream_base::client,
                                [&](const boost::system::error_code& error) { shaken = error; });
        EXPECT_TRUE(waitUntil(loop_, [&] { return shaken.has_value(); }));
        EXPECT_FALSE(shaken.value_or(asio::error::timed_out)) << "no handshake";
    }

    SSL* ssl() { return stream_.native_handle(); }
    ssl::stream<Tcp::socket>& stream() { return stream_; }
    int keyUpdates() const { return keyUpdates_; }

    /// Writes `text`, and then reads until an answer is whole: its status, or 0 if the connection ended first.
    int ask(const std::string& text) {
        asio::write(stream_, asio::buffer(text));
        return answer();
    }

    /// The status of the next answer, or 0.
    int answer() {
        namespace http = boost::beast::http;
        http::response<http::string_body> response;
        std::optional<boost::system::error_code> read;
        http::async_read(stream_, buffer_, response,
                         [&](const boost::system::error_code& error, std::size_t) { read = error; });
        EXPECT_TRUE(waitUntil(loop_, [&] { return read.has_value(); }));
        body_ = response.body();
        return read && !*read ? response.result_int() : 0;
    }

    /// What the last answer carried.
    const std::string& body() const { return body_; }

private:
    asio::io_context& loop_;
    std::shared_ptr<ssl::context> trust_;
    ssl::stream<Tcp::socket> stream_;
    boost::beast::flat_buffer buffer_;
    std::string body_;
    int keyUpdates_ = 0;
};

constexpr const char* kRequest = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";

/// Keeps a loop's thread busy until it goes, as a thread that has much else to do would be.
class Held {
public:
    explicit Held(asio::io_context& loop) {
        asio::post(loop, [released = released_.get_future().share()] { released.wait(); });
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { released_.set_value(); }

private:
    std::promise<void> released_;
};

TEST_P(Tls, APortWithACertificateTakesPlainClientsAsWell) {
    EXPECT_EQ(Peer(loop, listener.port(), Transport::Tcp).ask(registration("ann")), "M|0|");
    EXPECT_THAT(Peer(loop, listener.port(), Transport::Tls).ask(login("ann")), StartsWith("A|X|35|ann|"));
    EXPECT_THAT(Peer(loop, web.port(), Transport::WebSocket).ask(login("ann")), StartsWith("A|X|35|ann|"));
    EXPECT_THAT(Peer(loop, web.port(), Transport::SecureWebSocket).ask(login("ann")), StartsWith("A|X|35|ann|"));
}

TEST_P(Tls, WhereOnlyTlsIsTakenAPlainLoginIsToldToUpdateAndLogged) {
    const auto strict = TestAuthority::ours().tls(loop, true);
    server::TcpListener game(server, loop, kLoopback, 0, strict);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, strict);
    EXPECT_EQ(Peer(loop, game.port(), Transport::Tls).ask(registration("ann")), "M|0|");

    Peer plain(loop, game.port(), Transport::Tcp);
    plain.write(login("ann"));
    EXPECT_EQ(plain.heardUntilClosed(), "*|L|");
    EXPECT_TRUE(log.contains("127.0.0.1 spoke plainly, and only TLS is taken here")) << log.join('\n').toStdString();
    EXPECT_TRUE(Peer(loop, page.port(), Transport::WebSocket).closed());

    EXPECT_THAT(Peer(loop, game.port(), Transport::Tls).ask(login("ann")), StartsWith("A|X|35|ann|"));
    EXPECT_THAT(Peer(loop, page.port(), Transport::SecureWebSocket).ask(login("ann")), StartsWith("A|X|35|ann|"));
}

TEST_P(Tls, AHandshakeThatDoesNotFinishInTimeIsCut) {
    auto hasty = TestAuthority::ours().tls(loop);
    hasty.timeToShakeHands = 100ms;
    server::TcpListener game(server, loop, kLoopback, 0, hasty);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, hasty);
    for (const quint16 port : {game.port(), page.port()}) {
        Peer begun(loop, port, Transport::Tcp), silent(loop, port, Transport::Tcp);
        begun.write("\x16\x03\x01");
        EXPECT_EQ(begun.heardUntilClosed(), "");
        EXPECT_EQ(silent.heardUntilClosed(), "");
    }
    EXPECT_EQ(game.connections() + page.connections(), 0u);
}

// On either port, a connection that ends before its TLS begins leaves a line that says why, and repeats from its
// address are summed.
TEST_P(Tls, AnOpeningThatFailsIsLoggedWithWhyOnEitherPortAndRepeatsAreSummed) {
    auto hasty = TestAuthority::ours().tls(loop);
    hasty.timeToShakeHands = 100ms;
    server::TcpListener game(server, loop, kLoopback, 0, hasty);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, hasty);
    // A client that offers only what `narrow` leaves it.
    const auto offer = [&](quint16 port, const std::function<void(SSL_CTX*)>& narrow) {
        ssl::context context(ssl::context::tls_client);
        SSL_CTX_set_security_level(context.native_handle(), 0);
        narrow(context.native_handle());
        ssl::stream<Tcp::socket> stream(loop, context);
        stream.next_layer().connect({kLoopback, port});
        std::optional<boost::system::error_code> result;
        stream.async_handshake(ssl::stream_base::client,
                               [&](const boost::system::error_code& error) { result = error; });
        ASSERT_TRUE(waitUntil(loop, [&] { return result.has_value(); }));
        EXPECT_TRUE(*result) << "no handshake";
    };
    const std::pair<std::function<void(quint16)>, const char*> cases[] = {
        {[&](quint16 port) { Peer(loop, port, Transport::Tcp).heardUntilClosed(); }, "sent nothing in time"},
        {[&](quint16 port) {
             Peer begun(loop, port, Transport::Tcp);
             begun.write("\x16\x03\x01");
             begun.heardUntilClosed();
         },
         "did not finish its handshake in time"},
        {[&](quint16 port) { Peer(loop, port, Transport::Tcp).write("\x16\x03\x01"); }, "hung up during the handshake"},
        {[&](quint16 port) {
             offer(port, [](SSL_CTX* context) { SSL_CTX_set_max_proto_version(context, TLS1_1_VERSION); });
         },
         "the handshake failed: unsupported protocol"},
        {[&](quint16 port) {
             offer(port, [](SSL_CTX* context) {
                 SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
                 SSL_CTX_set_cipher_list(context, "AES128-SHA");
             });
         },
         "the handshake failed: no shared cipher"},
    };
    for (const auto& [port, name] : {std::pair{game.port(), "game"}, std::pair{page.port(), "web"}}) {
        const QString prefix = QString("127.0.0.1 failed to open TLS on the %1 port: ").arg(name);
        for (const auto& [fail, why] : cases) {
            fail(port);
            EXPECT_TRUE(waitUntil(loop, [&] { return !log.isEmpty(); }));
            EXPECT_EQ(log.join('\n'), prefix + why);
            log.clear();
            clock.advance(server::Refusals::kPeriod * 2);
        }
        for (int i = 0; i < 3; ++i) {
            offer(port, [](SSL_CTX* context) { SSL_CTX_set_max_proto_version(context, TLS1_1_VERSION); });
        }
        ASSERT_TRUE(waitUntil(loop, [&] { return game.connections() + page.connections() == 0; }));
        loop.poll();
        clock.advance(server::Refusals::kPeriod);
        EXPECT_THAT(log, testing::ElementsAre(
                             prefix + "the handshake failed: unsupported protocol",
                             QString("127.0.0.1 failed to open TLS on the %1 port 2 more times in 5 s").arg(name)));
        log.clear();
        clock.advance(server::Refusals::kPeriod);
    }
}

TEST_P(Tls, AHandshakeCountsAsAStrangerFromItsAddress) {
    std::list<Peer> crowd;
    for (int i = 0; i < server::limits::kStrangersPerAddress; ++i) {
        crowd.emplace_back(loop, listener.port(), Transport::Tcp).write("\x16");
    }
    ASSERT_TRUE(waitUntil(loop, [&] { return listener.connections() == crowd.size(); }));
    EXPECT_EQ(Peer(loop, listener.port(), Transport::Tls).heardUntilClosed(), "I|");
    crowd.pop_front();
    ASSERT_TRUE(waitUntil(loop, [&] { return listener.connections() == crowd.size(); }));
    EXPECT_EQ(Peer(loop, listener.port(), Transport::Tls).ask(registration("ann")), "M|0|");
}

TEST_P(Tls, ARenewedCertificateServesNewConnectionsAndDropsNobody) {
    QTemporaryDir folder;
    const QString chain = folder.filePath("fullchain.pem"), key = folder.filePath("privkey.pem");
    copy(TestAuthority::ours().certificateFile(), chain);
    copy(TestAuthority::ours().keyFile(), key);
    server::Tls tls{.certificates = std::make_shared<server::Certificates>(chain.toStdString(), key.toStdString())};
    server::TcpListener game(server, loop, kLoopback, 0, tls);
    EXPECT_EQ(Peer(loop, game.port(), Transport::Tls).ask(registration("ann")), "M|0|");
    Peer ann(loop, game.port(), Transport::Tls);
    EXPECT_THAT(ann.ask(login("ann")), StartsWith("A|"));
    EXPECT_EQ(issuerAt(game.port()), "/CN=Velmora Test Authority");

    copy(TestAuthority::stranger().certificateFile(), chain);
    copy(TestAuthority::stranger().keyFile(), key);
    EXPECT_EQ(tls.certificates->reload(), std::nullopt);
    EXPECT_EQ(issuerAt(game.port()), "/CN=Somebody Else");
    EXPECT_EQ(ann.ask("J|1|"), "H|1|");

    // Half written, as a renewal may be caught: the one in use stays.
    copy(TestAuthority::ours().certificateFile(), chain);
    const auto failure = tls.certificates->reload();
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, StartsWith("the key " + key.toStdString() + " is not that of the certificate"));
    EXPECT_EQ(issuerAt(game.port()), "/CN=Somebody Else");
}

/// The same, for what either port's TLS carries.
class Encrypted : public Tls {};

// What waits for a client goes out a record at a time; a message may span two of them. Over WebSocket the server
// also reads each record in the small pieces that Beast asks for, and writes messages larger than a record.
TEST_P(Encrypted, WhatPilesUpForAClientArrivesWholeAndInOrder) {
    startTable("Belote 4 Players", {"bob", "", ""}, 32);
    std::string said, heard;
    for (int line = 0; line < 100; ++line) {
        const std::string text = std::to_string(line) + times(290, "€");
        said += "Kann : " + text + "|";
        heard += "S|ann : " + text + "|";
    }
    user("ann").write(said);
    EXPECT_EQ(user("bob").heard(), heard);
}

// Many small messages that wait for a client together go out in as few records as their bytes need, not a record for
// every few of them: here the lines of a chat, each of which the server sends on its own while the client's thread is
// busy. The first goes as soon as the thread is free, and the rest once it is written.
TEST_P(Encrypted, ManySmallMessagesThatWaitTogetherGoOutInAsFewRecordsAsTheirBytesNeed) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    const Transport transport = GetParam().transport;
    std::optional<server::TcpListener> game;
    std::optional<server::WebListener> page;
    const quint16 port = overWebSocket(transport)
                             ? page.emplace(server, loop, kLoopback, 0, std::nullopt, server::WebPatience{}, tls).port()
                             : game.emplace(server, loop, kLoopback, 0, tls).port();
    ASSERT_EQ(Peer(loop, port, transport).ask(registration("bob")), "M|0|");
    Peer& bob = users.try_emplace("bob", loop, port, transport).first->second;
    ASSERT_THAT(bob.ask(login("bob")), StartsWith("A|"));
    startTable("Belote 4 Players", {"bob", "", ""}, 32);
    int records = 0;
    SSL_set_msg_callback_arg(bob.tls(), &records);
    SSL_set_msg_callback(bob.tls(), [](int written, int, int type, const void*, std::size_t, SSL*, void* count) {
        if (!written && type == SSL3_RT_HEADER) ++*static_cast<int*>(count);
    });
    std::string first, rest;
    {
        const Held busy(tls.threads->loop(0));
        for (int line = 0; line < 100; ++line) {
            const std::string text = std::to_string(line) + " " + std::string(200, 'a');
            user("ann").ask("Kann : " + text + "|");
            (line == 0 ? first : rest) += "S|ann : " + text + "|";
        }
    }
    EXPECT_EQ(bob.heard(), first + rest);
    // A record's worth of the game's bytes: over WebSocket, the head of a frame goes with them.
    constexpr std::size_t kRecord = 16 * 1024 - 4;
    ASSERT_GT(rest.size(), kRecord);
    // Beside the first line, and the answer to the ping that asks whether all has come.
    EXPECT_EQ(records, 1 + (rest.size() + kRecord - 1) / kRecord + 1);
}

TEST_P(Tls, OnlyKeyExchangesWithForwardSecrecyAreTaken) {
    server::TcpListener game(server, loop, kLoopback, 0, TestAuthority::rsa().tls(loop));
    // The cipher that the server chose, or none.
    const auto agreed = [&](const char* ciphers) {
        ssl::context context(ssl::context::tls_client);
        SSL_CTX_set_max_proto_version(context.native_handle(), TLS1_2_VERSION);
        EXPECT_EQ(SSL_CTX_set_cipher_list(context.native_handle(), ciphers), 1) << ciphers;
        ssl::stream<Tcp::socket> stream(loop, context);
        stream.next_layer().connect({kLoopback, game.port()});
        std::optional<boost::system::error_code> result;
        stream.async_handshake(ssl::stream_base::client,
                               [&](const boost::system::error_code& error) { result = error; });
        EXPECT_TRUE(waitUntil(loop, [&] { return result.has_value(); }));
        return result && !*result ? std::string(SSL_get_cipher_name(stream.native_handle())) : "none";
    };
    const std::pair<const char*, std::string> cases[] = {
        {"AES128-GCM-SHA256", "none"},
        {"AES256-GCM-SHA384", "none"},
        {"AES128-SHA", "none"},
        {"AES256-SHA256", "none"},
        {"ECDHE-RSA-AES128-SHA", "none"},
        {"ECDHE-RSA-AES256-GCM-SHA384", "ECDHE-RSA-AES256-GCM-SHA384"},
        {"ECDHE-RSA-CHACHA20-POLY1305", "ECDHE-RSA-CHACHA20-POLY1305"},
        // The server's order, not the client's.
        {"ECDHE-RSA-CHACHA20-POLY1305:ECDHE-RSA-AES128-GCM-SHA256", "ECDHE-RSA-AES128-GCM-SHA256"},
        {"AES128-GCM-SHA256:ECDHE-RSA-AES256-GCM-SHA384", "ECDHE-RSA-AES256-GCM-SHA384"},
    };
    for (const auto& [offered, chosen] : cases) EXPECT_EQ(agreed(offered), chosen) << offered;
}

// A TLS client that sends faster than the game's loop takes what it sends is read no further meanwhile, as the kernel
// holds back a plain one, and is read on once the loop has caught up.
TEST_P(Tls, AClientThatSendsFasterThanTheGameTakesIsHeldBackAndThenReadOn) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    server::TcpListener game(server, loop, kLoopback, 0, tls);
    asio::io_context clientLoop;
    const auto trust = TestAuthority::ours().clientContext();
    const auto connect = [&](ssl::stream<Tcp::socket>& stream) {
        stream.next_layer().connect({kLoopback, game.port()});
        SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
        std::optional<boost::system::error_code> shaken;
        stream.async_handshake(ssl::stream_base::client,
                               [&](const boost::system::error_code& error) { shaken = error; });
        ASSERT_TRUE(waitUntil(loop, [&] {
            clientLoop.restart();
            clientLoop.poll();
            return shaken.has_value();
        }));
        ASSERT_FALSE(*shaken) << shaken->message();
    };
    // 64 KB, the longest pings, and within a client's allowance of messages.
    const std::string filler(20, 'a');
    const std::string pings = times(2800, "J|" + filler + "|");

    // Up to 64 MB, while the game's loop is busy elsewhere: it is not run.
    ssl::stream<Tcp::socket> flood(clientLoop, *trust);
    connect(flood);
    std::atomic<std::size_t> written = 0;
    std::thread sender([&] {
        const std::string endless(256 * 1024, 'x');  // a message that never ends, which the server cuts off
        boost::system::error_code error;
        for (int i = 0; i < 256 && !error; ++i) written += asio::write(flood, asio::buffer(endless), error);
    });
    std::this_thread::sleep_for(1s);
    EXPECT_LT(written.load(), std::size_t{16} << 20) << "read ahead of the game's loop";
    ::shutdown(flood.next_layer().native_handle(), SHUT_RDWR);
    sender.join();
    ASSERT_TRUE(waitUntil(loop, [&] { return game.connections() == 0; }));

    // What waits in the kernel meanwhile is read once the loop takes what was read before, and all is answered.
    ssl::stream<Tcp::socket> steady(clientLoop, *trust);
    connect(steady);
    asio::write(steady, asio::buffer(pings));
    const std::string echoes = times(2800, "H|" + filler + "|");
    std::string answers(echoes.size(), '\0');
    std::optional<boost::system::error_code> answered;
    asio::async_read(steady, asio::buffer(answers),
                     [&](const boost::system::error_code& error, std::size_t) { answered = error; });
    ASSERT_TRUE(waitUntil(loop, [&] {
        clientLoop.restart();
        clientLoop.poll();
        return answered.has_value();
    }));
    EXPECT_FALSE(*answered) << answered->message() << ": " << log.join('\n').toStdString();
    EXPECT_TRUE(answers == echoes) << "not all answered in order";
}

// On the web port too, a browser's socket that sends faster than the game's loop takes it is read no further meanwhile,
// and is read on once the loop has caught up.
TEST_P(Tls, OnTheWebPortASocketThatSendsFasterThanTheGameTakesIsHeldBackAndThenReadOn) {
    namespace websocket = boost::beast::websocket;
    using Socket = websocket::stream<ssl::stream<Tcp::socket>>;
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, tls);
    asio::io_context clientLoop;
    const auto trust = TestAuthority::ours().clientContext();
    // The handshake and the upgrade are answered on the TLS thread, while the game's loop does not run.
    const auto connect = [&](Socket& socket) {
        socket.next_layer().next_layer().connect({kLoopback, page.port()});
        SSL_set_tlsext_host_name(socket.next_layer().native_handle(), "localhost");
        socket.next_layer().handshake(ssl::stream_base::client);
        socket.binary(true);
        socket.handshake("localhost", "/");
    };
    const std::string filler(20, 'a');
    const std::string pings = times(2800, "J|" + filler + "|");

    Socket flood(clientLoop, *trust);
    connect(flood);
    std::atomic<std::size_t> written = 0;
    std::thread sender([&] {
        const std::string endless(256 * 1024, 'x');
        boost::system::error_code error;
        for (int i = 0; i < 256 && !error; ++i) written += flood.write(asio::buffer(endless), error);
    });
    std::this_thread::sleep_for(1s);
    // What the kernel holds on both sides is some 4 MB; read on unheld, it is three times that in the time.
    EXPECT_LT(written.load(), std::size_t{8} << 20) << "read ahead of the game's loop";
    ::shutdown(flood.next_layer().next_layer().native_handle(), SHUT_RDWR);
    sender.join();
    ASSERT_TRUE(waitUntil(loop, [&] { return page.connections() == 0; }));

    Socket steady(clientLoop, *trust);
    connect(steady);
    const std::string echoes = times(2800, "H|" + filler + "|");
    std::string answers;
    std::atomic<bool> answered = false;
    std::thread reader([&] {
        // Sent in one message while the game's loop does not run, then read as the loop answers.
        steady.write(asio::buffer(pings));
        boost::beast::flat_buffer buffer;
        boost::system::error_code error;
        while (answers.size() < echoes.size() && !error) {
            steady.read(buffer, error);
            answers += boost::beast::buffers_to_string(buffer.data());
            buffer.clear();
        }
        answered = true;
    });
    std::this_thread::sleep_for(300ms);
    const bool done = waitUntil(loop, [&] { return answered.load(); });
    if (!done) ::shutdown(steady.next_layer().next_layer().native_handle(), SHUT_RDWR);
    reader.join();
    EXPECT_TRUE(done) << "never read on";
    EXPECT_TRUE(answers == echoes) << "not all answered in order: " << answers.size() << " of " << echoes.size();
}

// A returning client resumes its session with the ticket that the server gave it, over either version.
TEST_P(Tls, AReturningClientResumesWithItsTicket) {
    server::TcpListener game(server, loop, kLoopback, 0, TestAuthority::ours().tls());
    for (const int version : {TLS1_2_VERSION, TLS1_3_VERSION}) {
        const auto context = TestAuthority::ours().clientContext();
        SSL_CTX_set_min_proto_version(context->native_handle(), version);
        SSL_CTX_set_max_proto_version(context->native_handle(), version);
        SSL_SESSION* kept = nullptr;
        for (const bool returning : {false, true}) {
            ssl::stream<Tcp::socket> stream(loop, *context);
            stream.next_layer().connect({kLoopback, game.port()});
            SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
            if (returning) SSL_set_session(stream.native_handle(), kept);
            std::optional<boost::system::error_code> shaken, answered;
            stream.async_handshake(ssl::stream_base::client,
                                   [&](const boost::system::error_code& error) { shaken = error; });
            ASSERT_TRUE(waitUntil(loop, [&] { return shaken.has_value(); }));
            ASSERT_FALSE(*shaken) << shaken->message();
            EXPECT_EQ(SSL_session_reused(stream.native_handle()), returning ? 1 : 0) << version;
            // TLS 1.3 sends its tickets after the handshake: an answer comes after them.
            asio::write(stream, asio::buffer(std::string("J|x|")));
            std::array<char, 4> answer{};
            asio::async_read(stream, asio::buffer(answer),
                             [&](const boost::system::error_code& error, std::size_t) { answered = error; });
            ASSERT_TRUE(waitUntil(loop, [&] { return answered.has_value(); }));
            EXPECT_EQ(std::string(answer.data(), answer.size()), "H|x|");
            if (!returning) kept = SSL_get1_session(stream.native_handle());
            // A session that ends without its goodbye may not be resumed.
            SSL_shutdown(stream.native_handle());
        }
        SSL_SESSION_free(kept);
    }
}

// Sessions on several TLS threads at once: each hears its own answers, whole and in order.
TEST_P(Tls, OnTheirOwnThreadsSessionsKeepTheirOrder) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(3);
    server::TcpListener game(server, loop, kLoopback, 0, tls);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, tls);
    std::list<Peer> peers;
    std::string pings, echoes;
    for (int i = 0; i < 1000; ++i) {
        pings += "J|" + std::to_string(i) + "|";
        echoes += "H|" + std::to_string(i) + "|";
    }
    for (int i = 0; i < 4; ++i) {
        peers.emplace_back(loop, game.port(), Transport::Tls).write(pings);
        peers.emplace_back(loop, page.port(), Transport::SecureWebSocket).write(pings);
    }
    for (Peer& peer : peers) EXPECT_EQ(peer.heard(), echoes);
    peers.clear();
    EXPECT_TRUE(waitUntil(loop, [&] { return game.connections() + page.connections() == 0; }));
}

// What a client sends before the server has taken its connection waits on the socket as the connection moves to the
// thread of handshakes and on to its own, and neither thread is told that it came: it is read all the same.
TEST_P(Tls, WhatWaitsOnTheSocketAsTheConnectionMovesIsRead) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(2);
    auto strict = tls;
    strict.only = true;
    server::TcpListener open(server, loop, kLoopback, 0, tls), only(server, loop, kLoopback, 0, strict);
    Peer early(loop, open.port(), Transport::Tcp), turnedAway(loop, only.port(), Transport::Tcp);
    // Before the server's loop turns, and so before it has accepted either.
    early.write(registration("ann"));
    turnedAway.write(login("ann"));
    EXPECT_TRUE(early.hears("M|0|"));
    EXPECT_EQ(turnedAway.heardUntilClosed(), "*|L|");
}

// On the web port too, a connection waits for its first byte on the thread of handshakes and is then read on its own
// thread, plain or not: what came meanwhile is read all the same.
TEST_P(Tls, OnTheWebPortWhatWaitsAsTheConnectionMovesIsRead) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(2);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, tls);
    Peer early(loop, page.port(), Transport::Tcp);
    early.write("GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(early.heardUntilClosed(), StartsWith("HTTP/1.1 404 Not Found\r\n"));
    Browser browser(loop, page.port());
    EXPECT_EQ(browser.ask(kRequest), 404);
}

// A browser that speaks plainly to a port with certificates is served as on a port without them: its requests on a
// thread apart from the TLS sessions', and its game connection on the game's loop, however busy the TLS thread is.
TEST_P(Tls, OnTheWebPortAPlainBrowserIsServedOffTheTlsThreads) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, tls);
    EXPECT_EQ(Peer(loop, listener.port(), Transport::Tcp).ask(registration("ann")), "M|0|");
    const Held busy(tls.threads->loop(0));
    Peer browser(loop, page.port(), Transport::Tcp);
    browser.write("GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(browser.heardUntilClosed(), StartsWith("HTTP/1.1 404 Not Found\r\n"));
    EXPECT_THAT(Peer(loop, page.port(), Transport::WebSocket).ask(login("ann")), StartsWith("A|X|35|ann|"));
}

// A port with certificates and threads of its own sends its files over https and plainly, and takes the game over
// wss, whichever thread each connection goes on on.
TEST_P(Tls, OnTheWebPortFilesComeOverEitherAndTheGameOverWss) {
    QTemporaryDir folder;
    QFile index(folder.filePath("index.html"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html>");
    index.close();
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(2);
    server::WebListener site(server, loop, kLoopback, 0, server::WebFiles(folder.path().toStdString()), {}, tls);
    EXPECT_EQ(Peer(loop, listener.port(), Transport::Tcp).ask(registration("ann")), "M|0|");
    for (int i = 0; i < 2; ++i) {
        Browser browser(loop, site.port());
        EXPECT_EQ(browser.ask(kRequest), 200);
        EXPECT_EQ(browser.body(), "<html>");
        Peer plain(loop, site.port(), Transport::Tcp);
        plain.write("GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
        EXPECT_THAT(plain.heardUntilClosed(), testing::EndsWith("\r\n\r\n<html>"));
        EXPECT_THAT(Peer(loop, site.port(), Transport::SecureWebSocket).ask(login("ann")), StartsWith("A|X|35|ann|"));
    }
}

// An https browser's requests are read, and its files sent, on the thread where its handshake was made, however busy
// the TLS thread of the players is; its game connection goes on there, after a request on the same connection.
TEST_P(Tls, OnTheWebPortAnHttpsBrowserIsServedOffTheTlsThreadsUntilItPlays) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, tls);
    EXPECT_EQ(Peer(loop, listener.port(), Transport::Tcp).ask(registration("ann")), "M|0|");
    Browser browser(loop, page.port());
    {
        const Held busy(tls.threads->loop(0));
        EXPECT_EQ(browser.ask(kRequest), 404);
        EXPECT_EQ(Browser(loop, page.port()).ask(kRequest), 404);
    }
    namespace websocket = boost::beast::websocket;
    websocket::stream<ssl::stream<Tcp::socket>&> game(browser.stream());
    game.binary(true);
    std::optional<boost::system::error_code> upgraded;
    game.async_handshake("localhost", "/", [&](const boost::system::error_code& error) { upgraded = error; });
    ASSERT_TRUE(waitUntil(loop, [&] { return upgraded.has_value(); }));
    ASSERT_FALSE(*upgraded) << upgraded->message();
    const std::string asked = login("ann");
    std::optional<boost::system::error_code> wrote;
    game.async_write(asio::buffer(asked), [&](const boost::system::error_code& error, std::size_t) { wrote = error; });
    ASSERT_TRUE(waitUntil(loop, [&] { return wrote.has_value(); }));
    ASSERT_FALSE(*wrote) << wrote->message();
    boost::beast::flat_buffer heard;
    const auto said = [&] { return boost::beast::buffers_to_string(heard.cdata()); };
    bool failed = false;
    while (!failed && said().find("|ann|") == std::string::npos) {
        std::optional<boost::system::error_code> read;
        game.async_read(heard, [&](const boost::system::error_code& error, std::size_t) { read = error; });
        failed = !waitUntil(loop, [&] { return read.has_value(); }) || *read;
    }
    EXPECT_THAT(said(), StartsWith("A|X|35|ann|"));
}

// A browser whose upgrade has left the thread of handshakes but not yet reached its TLS thread when the port stops is
// closed, as one that reaches the game's loop after a stop is.
TEST_P(Tls, OnTheWebPortAnUpgradeOnItsWayWhenThePortStopsIsClosed) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    server::WebListener page(server, loop, kLoopback, 0, {}, {}, tls);
    Browser browser(loop, page.port());
    {
        const Held busy(tls.threads->loop(0));
        asio::write(browser.stream(), asio::buffer(std::string("GET / HTTP/1.1\r\nHost: localhost\r\n"
                                                               "Connection: Upgrade\r\nUpgrade: websocket\r\n"
                                                               "Sec-WebSocket-Version: 13\r\n"
                                                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n")));
        // No longer a request for files, and not yet a game connection.
        ASSERT_TRUE(waitUntil(loop, [&] { return page.connections() == 0; }));
        page.stop();
    }
    std::array<char, 256> answer{};
    std::optional<boost::system::error_code> read;
    browser.stream().async_read_some(asio::buffer(answer),
                                     [&](const boost::system::error_code& error, std::size_t) { read = error; });
    ASSERT_TRUE(waitUntil(loop, [&] { return read.has_value(); }));
    EXPECT_TRUE(*read) << "answered after the stop: " << answer.data();
    EXPECT_EQ(page.connections(), 0u);
}

// A browser that is slow to begin its handshake has only what is left of the time for its first request. Two are given
// the same time: the one that came first, but made its handshake after the other, is cut off first.
TEST_P(Tls, OnTheWebPortTheHandshakeAndTheFirstRequestShareOneTime) {
    constexpr auto kToAsk = 6s, kApart = 2s;
    server::WebListener page(server, loop, kLoopback, 0, {}, {.toAsk = kToAsk}, TestAuthority::ours().tls(loop));
    const auto trust = TestAuthority::ours().clientContext();
    ssl::stream<Tcp::socket> slow(loop, *trust), prompt(loop, *trust);
    std::vector<std::string> cutOff;
    std::array<char, 64> answer{};
    const auto ask = [&](ssl::stream<Tcp::socket>& browser, const std::string& name) {
        SSL_set_tlsext_host_name(browser.native_handle(), "localhost");
        std::optional<boost::system::error_code> shaken;
        browser.async_handshake(ssl::stream_base::client,
                                [&](const boost::system::error_code& error) { shaken = error; });
        ASSERT_TRUE(waitUntil(loop, [&] { return shaken.has_value(); }));
        ASSERT_FALSE(*shaken) << name << ": " << shaken->message();
        asio::write(browser, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: local")));
        browser.async_read_some(asio::buffer(answer), [&, name](const boost::system::error_code& error, std::size_t) {
            EXPECT_TRUE(error) << name << " was answered";
            cutOff.push_back(name);
        });
    };
    const auto pause = [&] {
        const auto until = std::chrono::steady_clock::now() + kApart;
        waitUntil(loop, [&] { return std::chrono::steady_clock::now() > until; });
    };
    slow.next_layer().connect({kLoopback, page.port()});
    pause();
    prompt.next_layer().connect({kLoopback, page.port()});
    ask(prompt, "prompt");
    pause();
    ask(slow, "slow");
    ASSERT_TRUE(waitUntil(loop, [&] { return cutOff.size() == 2; }));
    EXPECT_THAT(cutOff, testing::ElementsAre("slow", "prompt")) << "a new time after the handshake";
}

// Requests that come together are answered each in turn, whatever the length of the first and so wherever the next
// waits meanwhile, and so is one whose first byte came alone, plain or over TLS.
TEST_P(Tls, OnTheWebPortRequestsThatComeTogetherOrInPiecesAreEachAnswered) {
    const std::string closing = "GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
    const auto padded = [](std::size_t length) {
        std::string request = "GET / HTTP/1.1\r\nHost: localhost\r\nX-Padding: \r\n\r\n";
        return request.insert(request.find(": \r\n") + 2, length - std::min(length, request.size()), 'x');
    };
    const auto answers = [](const std::string& heard) {
        std::size_t count = 0;
        for (auto at = heard.find("HTTP/1.1 404"); at != std::string::npos; at = heard.find("HTTP/1.1 404", at + 1)) {
            ++count;
        }
        return count;
    };
    for (const std::size_t length : {64, 511, 512, 513, 1024, 4000}) {
        ASSERT_EQ(padded(length).size(), std::max<std::size_t>(length, padded(0).size()));
        Peer plain(loop, web.port(), Transport::Tcp);
        plain.write(padded(length) + kRequest + closing);
        EXPECT_EQ(answers(plain.heardUntilClosed()), 3u) << length;

        Browser browser(loop, web.port());
        EXPECT_EQ(browser.ask(padded(length) + kRequest), 404) << length;
        EXPECT_EQ(browser.answer(), 404) << length;
    }

    Peer plain(loop, web.port(), Transport::Tcp);
    Browser browser(loop, web.port());
    plain.write("G");
    asio::write(browser.stream(), asio::buffer(std::string("G")));
    loop.run_for(100ms);
    plain.write(closing.substr(1));
    EXPECT_EQ(answers(plain.heardUntilClosed()), 1u);
    EXPECT_EQ(browser.ask(std::string(kRequest).substr(1)), 404);
}

// TLS 1.3 lets a client ask for new keys at any time: the server takes them, and answers with new keys of its own
// before what it sends next, which the client reads with them.
TEST_P(Tls, AClientThatAsksForNewKeysMidwayIsAnsweredWithTheServersOwn) {
    Browser browser(loop, web.port());
    ASSERT_EQ(SSL_version(browser.ssl()), TLS1_3_VERSION);
    EXPECT_EQ(browser.ask(kRequest), 404);
    ASSERT_EQ(SSL_key_update(browser.ssl(), SSL_KEY_UPDATE_REQUESTED), 1);
    EXPECT_EQ(browser.ask(kRequest), 404);
    EXPECT_EQ(browser.keyUpdates(), 1);
    EXPECT_EQ(browser.ask(kRequest), 404);
}

// Each request of a TLS 1.3 client for new keys has the server send keys of its own. A client that asks and reads
// nothing holds what the server sends as surely as one that leaves its answers unread: it is dropped, or read no
// further, rather than have the server keep all of it.
TEST_P(Tls, AClientThatAsksForNewKeysAndReadsNothingIsDroppedOrHeldBack) {
    auto tls = TestAuthority::ours().tls();
    tls.threads = std::make_shared<server::SecureThreads>(1);
    server::TcpListener game(server, loop, kLoopback, 0, tls);
    const auto trust = TestAuthority::ours().clientContext();
    constexpr long kRequests = 400'000;  // the server's answers to them: some 10 MB
    std::atomic<long> asked = 0;
    std::atomic<bool> shaken = false, cut = false, over = false;
    std::thread client([&] {
        // A write to a connection that the server has cut fails here, rather than end the test.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        // Held back, it finds that it cannot write on; and a handshake that never ends ends the test all the same.
        const timeval patience{.tv_sec = 2, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof(patience));
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(game.port());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        SSL* ssl = SSL_new(trust->native_handle());
        SSL_set_fd(ssl, socket);
        SSL_set_tlsext_host_name(ssl, "localhost");
        shaken = ::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0 && SSL_connect(ssl) == 1 &&
                 SSL_version(ssl) == TLS1_3_VERSION;
        // OpenSSL takes only so many requests in a row with nothing else between them: a byte of a ping goes between.
        const std::string ping = "J|" + std::string(20, 'a') + "|";
        for (std::size_t at = 0; shaken && !cut && asked < kRequests; at = (at + 1) % ping.size()) {
            for (int i = 0; i < 30 && !cut; ++i, ++asked) {
                cut = SSL_key_update(ssl, SSL_KEY_UPDATE_REQUESTED) != 1 || SSL_do_handshake(ssl) != 1;
            }
            cut = cut || SSL_write(ssl, &ping[at], 1) != 1;
        }
        SSL_free(ssl);
        ::close(socket);
        over = true;
    });
    // Hundreds of thousands of requests take a while under the sanitizers: the client is given minutes, not seconds.
    for (int turn = 0; turn < 8 && !over; ++turn) waitUntil(loop, [&] { return over.load(); });
    EXPECT_TRUE(over);
    client.join();
    ASSERT_TRUE(shaken) << "no TLS 1.3 handshake";
    EXPECT_TRUE(cut) << asked << " requests for new keys, and all that the server sent for them waits for the client";
    EXPECT_TRUE(waitUntil(loop, [&] { return game.connections() == 0; }));
}

// A browser that says goodbye in TLS is let go at once, not when its next request would be due, which here is not for
// a day.
TEST_P(Tls, APeersGoodbyeEndsItsConnection) {
    server::WebListener page(server, loop, kLoopback, 0, {}, {.toAsk = 24h}, TestAuthority::ours().tls(loop));
    Browser browser(loop, page.port());
    EXPECT_EQ(browser.ask(kRequest), 404);
    ASSERT_EQ(page.connections(), 1u);
    browser.stream().async_shutdown([](const boost::system::error_code&) {});
    EXPECT_TRUE(waitUntil(loop, [&] { return page.connections() == 0; }));
}

// One who leaves during the handshake is let go as soon as he has gone, and one whose port stops, at once: neither at
// the handshake's deadline, which here is a day away.
TEST_P(Tls, AConnectionThatEndsDuringItsHandshakeIsLetGo) {
    auto patient = TestAuthority::ours().tls(loop);
    patient.timeToShakeHands = 24h;
    server::WebListener page(server, loop, kLoopback, 0, {}, {.toAsk = 24h}, patient);
    std::optional<Peer> leaving(std::in_place, loop, page.port(), Transport::Tcp);
    Peer waiting(loop, page.port(), Transport::Tcp);
    leaving->write("\x16\x03\x01");
    waiting.write("\x16\x03\x01");
    ASSERT_TRUE(waitUntil(loop, [&] { return page.connections() == 2; }));
    leaving.reset();
    ASSERT_TRUE(waitUntil(loop, [&] { return page.connections() == 1; }));
    page.stop();
    EXPECT_EQ(waiting.heardUntilClosed(), "");
    EXPECT_EQ(page.connections(), 0u);
}

/// The server's end of an encrypted connection, whose handshake a client on the same loop has made with it.
struct StreamPair {
    explicit StreamPair(asio::io_context& loop) : trust(TestAuthority::ours().clientContext()), client(loop, *trust) {
        Tcp::acceptor acceptor(loop, {kLoopback, 0});
        client.next_layer().connect(acceptor.local_endpoint());
        SSL_set_tlsext_host_name(client.native_handle(), "localhost");
        std::optional<server::Opened> opened;
        server::shakeHands(acceptor.accept(), TestAuthority::ours().tls(loop), std::chrono::steady_clock::now() + 10s,
                           loop, loop, [&](server::Opened made) { opened = std::move(made); });
        std::optional<boost::system::error_code> shaken;
        client.async_handshake(ssl::stream_base::client,
                               [&](const boost::system::error_code& error) { shaken = error; });
        EXPECT_TRUE(waitUntil(loop, [&] { return shaken.has_value() && opened.has_value(); }));
        if (opened && opened->opening == server::Opening::Encrypted) server.emplace(std::move(*opened));
    }

    std::shared_ptr<ssl::context> trust;
    ssl::stream<Tcp::socket> client;
    std::optional<server::TlsStream> server;
};

// Whatever the stream does on the way, each of its operations ends on the executor of its caller's handler, as a
// strand's handlers must.
TEST(TlsStream, EachOperationEndsOnItsHandlersOwnExecutor) {
    asio::io_context loop;
    StreamPair pair(loop);
    ASSERT_TRUE(pair.server);
    auto& stream = *pair.server;
    const auto strand = asio::make_strand(loop);
    std::map<std::string, bool> onStrand;
    const auto ending = [&](const std::string& operation) {
        return asio::bind_executor(strand, [&onStrand, operation, strand](const boost::system::error_code&, auto...) {
            onStrand[operation] = strand.running_in_this_thread();
        });
    };
    const std::string said = "J|x|";
    stream.async_write_some(asio::buffer(said), ending("write"));
    asio::write(pair.client, asio::buffer(said));
    std::array<char, 64> into{};
    stream.async_read_some(asio::buffer(into), ending("read"));
    ASSERT_TRUE(waitUntil(loop, [&] { return onStrand.size() == 2; }));
    stream.async_goodbye(ending("goodbye"));
    ASSERT_TRUE(waitUntil(loop, [&] { return onStrand.size() == 3; }));
    stream.close();
    stream.async_write_some(asio::buffer(said), ending("write once closed"));
    ASSERT_TRUE(waitUntil(loop, [&] { return onStrand.size() == 4; }));
    for (const auto& [operation, on] : onStrand) EXPECT_TRUE(on) << operation << " ended off its strand";
}

// Connections of one thread may read into one buffer: each read writes it only as its own handler is called, even
// when what it reads was there already.
TEST(TlsStream, ReadsThatShareABufferEachFindTheirOwn) {
    asio::io_context loop;
    std::list<StreamPair> pairs;
    for (const std::string said : {"first", "second"}) {
        auto& pair = pairs.emplace_back(loop);
        ASSERT_TRUE(pair.server);
        asio::write(pair.client, asio::buffer(said));
    }
    std::this_thread::sleep_for(100ms);  // until both have come
    std::array<char, 64> shared{};
    std::vector<std::string> heard;
    for (auto& pair : pairs) {
        pair.server->async_read_some(asio::buffer(shared), [&](const boost::system::error_code&, std::size_t count) {
            heard.emplace_back(shared.data(), count);
        });
    }
    ASSERT_TRUE(waitUntil(loop, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

// A write that the peer does not take, and TLS's goodbye that waits behind it, end when the stream closes; and what
// still waits when its loop goes is let go with the loop, never called.
TEST(TlsStream, WhatWaitsEndsWhenTheStreamClosesAndGoesWithItsLoop) {
    const std::string lots(8 << 20, 'x');
    for (const bool loopGoesFirst : {false, true}) {
        auto loop = std::make_unique<asio::io_context>();
        auto pair = std::make_unique<StreamPair>(*loop);
        ASSERT_TRUE(pair->server);
        auto held = std::make_shared<int>();
        const std::weak_ptr<int> weak = held;
        std::vector<boost::system::error_code> ended;
        asio::async_write(
            *pair->server, asio::buffer(lots),
            [&ended, held](const boost::system::error_code& error, std::size_t) { ended.push_back(error); });
        // Until the kernel holds all that it takes.
        const auto full = std::chrono::steady_clock::now() + 300ms;
        waitUntil(*loop, [&] { return std::chrono::steady_clock::now() > full; });
        pair->server->async_goodbye([&ended, held](const boost::system::error_code& error) { ended.push_back(error); });
        held.reset();
        loop->restart();
        loop->poll();
        ASSERT_TRUE(ended.empty()) << "the peer took it all";
        if (loopGoesFirst) {
            pair->server->close();
            pair.reset();
            loop.reset();
            EXPECT_TRUE(weak.expired()) << "held beyond its loop";
            EXPECT_TRUE(ended.empty()) << "called as its loop went";
        } else {
            pair->server->close();
            ASSERT_TRUE(waitUntil(*loop, [&] { return ended.size() == 2; }));
            EXPECT_THAT(ended, testing::Each(boost::system::error_code(asio::error::operation_aborted)));
            pair.reset();
            EXPECT_TRUE(weak.expired());
        }
    }
}

// A stream gives back its connection, with all that the peer sent that was not yet read, to go on on another loop:
// the rest of a record that OpenSSL has decrypted, a record that came with it, which the stream holds, and one that
// still waits on the socket. A release that waits behind a write that the peer does not take ends when the stream
// closes, as at a stop.
TEST(TlsStream, AReleasedConnectionGoesOnOnAnotherLoop) {
    asio::io_context loop, other;
    StreamPair pair(loop);
    ASSERT_TRUE(pair.server);
    // Each write a record of its own, and both there before the server reads: the first is decrypted, and only a
    // little of it read, and the second stays with the stream, unread.
    asio::write(pair.client, asio::buffer(std::string("J|early|")));
    asio::write(pair.client, asio::buffer(std::string("J|later|")));
    std::this_thread::sleep_for(50ms);
    std::array<char, 4> little{};
    std::optional<std::string> began;
    pair.server->async_read_some(asio::buffer(little), [&](const boost::system::error_code& error, std::size_t count) {
        began = error ? error.message() : std::string(little.data(), count);
    });
    ASSERT_TRUE(waitUntil(loop, [&] { return began.has_value(); }));
    ASSERT_EQ(*began, "J|ea");
    asio::write(pair.client, asio::buffer(std::string("J|last|")));
    std::this_thread::sleep_for(50ms);
    std::optional<server::Opened> released;
    pair.server->async_release([&](const boost::system::error_code& error, server::Opened opened) {
        EXPECT_FALSE(error) << error.message();
        if (!error) released = std::move(opened);
    });
    ASSERT_TRUE(waitUntil(loop, [&] { return released.has_value(); }));
    std::optional<boost::system::error_code> afterwards;
    pair.server->async_write_some(asio::buffer(std::string("no")),
                                  [&](const boost::system::error_code& error, std::size_t) { afterwards = error; });
    ASSERT_TRUE(waitUntil(loop, [&] { return afterwards.has_value(); }));
    EXPECT_TRUE(*afterwards) << "the stream is not closed";

    EXPECT_GT(SSL_pending(released->channel->ssl()), 0) << "the rest of the first record, decrypted";
    EXPECT_FALSE(released->unread.empty()) << "the second record";
    released->socket = server::moveTo(other, std::move(released->socket));
    server::TlsStream moved(std::move(*released));
    constexpr std::string_view kRest = "rly|J|later|J|last|";
    std::array<char, 64> into{};
    std::string heard;
    bool failed = false;
    std::function<void()> readOn = [&] {
        moved.async_read_some(asio::buffer(into), [&](const boost::system::error_code& error, std::size_t count) {
            heard.append(into.data(), count);
            failed = static_cast<bool>(error);
            if (!failed && heard.size() < kRest.size()) readOn();
        });
    };
    readOn();
    waitUntil(other, [&] { return failed || heard.size() >= kRest.size(); });
    EXPECT_EQ(heard, kRest);
    const std::string answer = "A|late|";
    std::optional<boost::system::error_code> wrote;
    moved.async_write_some(asio::buffer(answer),
                           [&](const boost::system::error_code& error, std::size_t) { wrote = error; });
    ASSERT_TRUE(waitUntil(other, [&] { return wrote.has_value(); }));
    std::string got(answer.size(), '\0');
    std::optional<boost::system::error_code> read;
    asio::async_read(pair.client, asio::buffer(got),
                     [&](const boost::system::error_code& error, std::size_t) { read = error; });
    ASSERT_TRUE(waitUntil(loop, [&] { return read.has_value(); }));
    EXPECT_EQ(got, answer);

    StreamPair stuck(loop);
    ASSERT_TRUE(stuck.server);
    const std::string lots(8 << 20, 'x');
    asio::async_write(*stuck.server, asio::buffer(lots), [](const boost::system::error_code&, std::size_t) {});
    const auto full = std::chrono::steady_clock::now() + 300ms;
    waitUntil(loop, [&] { return std::chrono::steady_clock::now() > full; });
    std::optional<boost::system::error_code> gaveBack;
    stuck.server->async_release([&](const boost::system::error_code& error, server::Opened) { gaveBack = error; });
    loop.restart();
    loop.poll();
    ASSERT_FALSE(gaveBack) << "released before what it owed was written";
    stuck.server->close();
    ASSERT_TRUE(waitUntil(loop, [&] { return gaveBack.has_value(); }));
    EXPECT_EQ(*gaveBack, asio::error::operation_aborted);
}

// A peer whose last words and goodbye come in one piece, and who then waits for the server's goodbye without
// hanging up, has said goodbye all the same: the read after its words ends as at the end of a plain connection.
TEST(TlsStream, AGoodbyeThatCameWithTheLastWordsEndsTheNextRead) {
    asio::io_context loop;
    StreamPair pair(loop);
    ASSERT_TRUE(pair.server);
    asio::write(pair.client, asio::buffer(std::string("J|x|")));
    bool clientDone = false;
    pair.client.async_shutdown([&](const boost::system::error_code&) { clientDone = true; });
    const auto sent = std::chrono::steady_clock::now() + 100ms;
    waitUntil(loop, [&] { return std::chrono::steady_clock::now() > sent; });  // both records wait on the socket
    std::array<char, 64> into{};
    std::optional<std::string> words;
    pair.server->async_read_some(asio::buffer(into), [&](const boost::system::error_code& error, std::size_t count) {
        words = error ? error.message() : std::string(into.data(), count);
    });
    ASSERT_TRUE(waitUntil(loop, [&] { return words.has_value(); }));
    EXPECT_EQ(*words, "J|x|");
    std::optional<boost::system::error_code> after;
    pair.server->async_read_some(asio::buffer(into),
                                 [&](const boost::system::error_code& error, std::size_t) { after = error; });
    const auto by = std::chrono::steady_clock::now() + 2s;
    waitUntil(loop, [&] { return after.has_value() || std::chrono::steady_clock::now() > by; });
    EXPECT_EQ(after, std::optional(boost::system::error_code(asio::error::eof))) << "the goodbye went unheard";
    pair.server->close();
    waitUntil(loop, [&] { return clientDone; });
}

// A ticket's key seals for an hour and opens for an hour more; then its tickets open no session.
TEST(TicketKeys, AKeySealsForAnHourOpensForTwoAndIsThenGone) {
    auto now = std::chrono::steady_clock::time_point();
    server::TicketKeys keys([&] { return now; });
    EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    const auto use = [&](std::array<unsigned char, 16>& name, int encrypting) {
        EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
        EVP_MAC_CTX* mac = EVP_MAC_CTX_new(hmac);
        std::array<unsigned char, EVP_MAX_IV_LENGTH> iv{};
        const int result = keys.seal(name.data(), iv.data(), cipher, mac, encrypting);
        EVP_MAC_CTX_free(mac);
        EVP_CIPHER_CTX_free(cipher);
        return result;
    };
    std::array<unsigned char, 16> first{}, second{}, unknown{};
    ASSERT_EQ(use(first, 1), 1);
    now += 59min;
    EXPECT_EQ(use(second, 1), 1);
    EXPECT_EQ(second, first) << "a new key within the hour";
    EXPECT_EQ(use(first, 0), 1);
    now += 2min;
    EXPECT_EQ(use(first, 0), 2) << "the key before opens, and the client is given a new ticket";
    EXPECT_EQ(use(second, 1), 1);
    EXPECT_NE(second, first);
    now += 1h;
    EXPECT_EQ(use(first, 0), 0) << "a key over two hours old";
    EXPECT_EQ(use(second, 0), 2);
    EXPECT_EQ(use(unknown, 0), 0);
    EVP_MAC_free(hmac);
}

TEST(Certificates, ThatCannotBeReadOrDoNotBelongTogetherStopTheStart) {
    const auto& ours = TestAuthority::ours();
    const auto start = [](const QString& chain, const QString& key) {
        try {
            server::Certificates(chain.toStdString(), key.toStdString());
            return std::string("started");
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
    };
    EXPECT_EQ(start(ours.certificateFile(), ours.keyFile()), "started");
    // A file that is not there is named as the system names it, not as a failure of OpenSSL's.
    EXPECT_EQ(
        start(ours.certificateFile() + ".missing", ours.keyFile()),
        "cannot read the certificate " + ours.certificateFile().toStdString() + ".missing: No such file or directory");
    EXPECT_EQ(start(ours.certificateFile(), ours.keyFile() + ".missing"),
              "cannot read the key " + ours.keyFile().toStdString() + ".missing: No such file or directory");
    EXPECT_THAT(start(ours.certificateFile(), ours.certificateFile()), StartsWith("cannot read the key"));
    EXPECT_THAT(start(ours.certificateFile(), TestAuthority::stranger().keyFile()),
                testing::HasSubstr(" is not that of the certificate "));
}

/// The operator's section of the OpenSSL configuration, in the file that OPENSSL_CONF names while it lasts.
class OpenSslSection {
public:
    explicit OpenSslSection(const std::string& settings) : before_(qgetenv("OPENSSL_CONF")) {
        QFile file(folder_.filePath("openssl.cnf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("openssl_conf = openssl_init\n[openssl_init]\nssl_conf = ssl_module\n[ssl_module]\n"
                    "velmora_server = section\n[section]\n" +
                    settings + "\n")
                       .c_str());
        qputenv("OPENSSL_CONF", file.fileName().toLocal8Bit());
    }
    OpenSslSection(const OpenSslSection&) = delete;
    OpenSslSection& operator=(const OpenSslSection&) = delete;
    ~OpenSslSection() {
        if (before_.isNull()) {
            qunsetenv("OPENSSL_CONF");
        } else {
            qputenv("OPENSSL_CONF", before_);
        }
    }

private:
    QTemporaryDir folder_;
    QByteArray before_;
};

TEST(Certificates, AnOperatorsOpenSslSectionTightensThePolicyOrStopsTheStart) {
    const auto& ours = TestAuthority::ours();
    {
        const OpenSslSection section("MinProtocol = TLSv1.3");
        const server::Certificates certificates(ours.certificateFile().toStdString(), ours.keyFile().toStdString());
        EXPECT_EQ(SSL_CTX_get_min_proto_version(certificates.current()->native_handle()), TLS1_3_VERSION);
    }
    for (const char* mistaken : {"MinProtocol = TLS1.3", "CipherStrin = ECDHE+AESGCM"}) {
        const OpenSslSection section(mistaken);
        try {
            server::Certificates(ours.certificateFile().toStdString(), ours.keyFile().toStdString());
            ADD_FAILURE() << mistaken << " was let pass";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("section velmora_server cannot be applied")) << mistaken;
        }
    }
    // Read again with a mistaken section, the certificate that was in use stays.
    server::Certificates certificates(ours.certificateFile().toStdString(), ours.keyFile().toStdString());
    const auto before = certificates.current();
    const OpenSslSection section("Groups = nothing");
    EXPECT_THAT(certificates.reload().value_or("read again"), testing::HasSubstr("cannot be applied"));
    EXPECT_EQ(certificates.current(), before);
}

INSTANTIATE_TEST_SUITE_P(Over, Tls, testing::Values(Way{Transport::Tls}),
                         [](const auto& info) { return toString(info.param); });
INSTANTIATE_TEST_SUITE_P(Over, Encrypted, testing::Values(Way{Transport::Tls}, Way{Transport::SecureWebSocket}),
                         [](const auto& info) { return toString(info.param); });

}  // namespace
}  // namespace velmora::test
