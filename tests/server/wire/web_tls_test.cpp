#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <gmock/gmock.h>

#include "server/rig/peer.h"
#include "server/rig/test_authority.h"
#include "server/wire/secure_threads.h"
#include "server/wire/tls_rig.h"
#include "server/wire/web_listener.h"

namespace velmora::test {
namespace {

using testing::StartsWith;

/// TLS on the web port: https for the files, and wss for the game.
class WebTls : public Tls {};

// On the web port too, a browser's socket that sends faster than the game's loop takes it is read no further meanwhile,
// and is read on once the loop has caught up.
TEST_P(WebTls, ASocketThatSendsFasterThanTheGameTakesIsHeldBackAndThenReadOn) {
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

// On the web port too, a connection waits for its first byte on the thread of handshakes and is then read on its own
// thread, plain or not: what came meanwhile is read all the same.
TEST_P(WebTls, WhatWaitsAsTheConnectionMovesIsRead) {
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
TEST_P(WebTls, APlainBrowserIsServedOffTheTlsThreads) {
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
TEST_P(WebTls, FilesComeOverEitherAndTheGameOverWss) {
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
TEST_P(WebTls, AnHttpsBrowserIsServedOffTheTlsThreadsUntilItPlays) {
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
TEST_P(WebTls, AnUpgradeOnItsWayWhenThePortStopsIsClosed) {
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
TEST_P(WebTls, TheHandshakeAndTheFirstRequestShareOneTime) {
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
TEST_P(WebTls, RequestsThatComeTogetherOrInPiecesAreEachAnswered) {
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

// A browser that says goodbye in TLS is let go at once, not when its next request would be due, which here is not for
// a day.
TEST_P(WebTls, APeersGoodbyeEndsItsConnection) {
    server::WebListener page(server, loop, kLoopback, 0, {}, {.toAsk = 24h}, TestAuthority::ours().tls(loop));
    Browser browser(loop, page.port());
    EXPECT_EQ(browser.ask(kRequest), 404);
    ASSERT_EQ(page.connections(), 1u);
    browser.stream().async_shutdown([](const boost::system::error_code&) {});
    EXPECT_TRUE(waitUntil(loop, [&] { return page.connections() == 0; }));
}

// One who leaves during the handshake is let go as soon as he has gone, and one whose port stops, at once: neither at
// the handshake's deadline, which here is a day away.
TEST_P(WebTls, AConnectionThatEndsDuringItsHandshakeIsLetGo) {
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

INSTANTIATE_TEST_SUITE_P(Over, WebTls, testing::Values(Way{Transport::Tls}),
                         [](const auto& info) { return toString(info.param); });

}  // namespace
}  // namespace velmora::test
