#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <csignal>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "server/accounts/limits.h"
#include "server/log/refusals.h"
#include "server/rig/peer.h"
#include "server/rig/test_authority.h"
#include "server/wire/certificates.h"
#include "server/wire/listeners.h"
#include "server/wire/secure_threads.h"
#include "server/wire/tls_rig.h"
#include "server/wire/web_listener.h"

namespace velmora::test {
namespace {

using testing::StartsWith;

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
    // And the answer to the ping that asks whether all has come. The first line goes alone when nothing was being
    // written as it came; when a write of the table's messages was still under way, it waits with the rest.
    const auto recordsFor = [&](std::size_t bytes) { return static_cast<int>((bytes + kRecord - 1) / kRecord); };
    EXPECT_GE(records, recordsFor(first.size() + rest.size()) + 1);
    EXPECT_LE(records, 1 + recordsFor(rest.size()) + 1);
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

INSTANTIATE_TEST_SUITE_P(Over, Tls, testing::Values(Way{Transport::Tls}),
                         [](const auto& info) { return toString(info.param); });
INSTANTIATE_TEST_SUITE_P(Over, Encrypted, testing::Values(Way{Transport::Tls}, Way{Transport::SecureWebSocket}),
                         [](const auto& info) { return toString(info.param); });

}  // namespace
}  // namespace velmora::test
