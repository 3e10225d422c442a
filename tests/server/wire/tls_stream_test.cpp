#include "server/wire/tls_stream.h"

#include <array>
#include <chrono>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <gmock/gmock.h>

#include "server/rig/peer.h"
#include "server/rig/test_authority.h"
#include "server/wire/tls_handshake.h"
#include "server/wire/tls_rig.h"

namespace velmora::test {
namespace {

using testing::StartsWith;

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
    const std::size_t words = pair.server->socket().available();
    bool clientDone = false;
    pair.client.async_shutdown([&](const boost::system::error_code&) { clientDone = true; });
    // Until both records wait on the socket.
    ASSERT_TRUE(waitUntil(loop, [&] { return pair.server->socket().available() > words; }));
    std::array<char, 64> into{};
    std::optional<std::string> read;
    pair.server->async_read_some(asio::buffer(into), [&](const boost::system::error_code& error, std::size_t count) {
        read = error ? error.message() : std::string(into.data(), count);
    });
    ASSERT_TRUE(waitUntil(loop, [&] { return read.has_value(); }));
    EXPECT_EQ(*read, "J|x|");
    std::optional<boost::system::error_code> after;
    pair.server->async_read_some(asio::buffer(into),
                                 [&](const boost::system::error_code& error, std::size_t) { after = error; });
    ASSERT_TRUE(waitUntil(loop, [&] { return after.has_value(); })) << "the goodbye went unheard";
    EXPECT_EQ(*after, asio::error::eof);
    pair.server->close();
    waitUntil(loop, [&] { return clientDone; });
}

}  // namespace
}  // namespace velmora::test
