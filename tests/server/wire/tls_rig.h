#pragma once

#include <QFile>
#include <QString>
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <gmock/gmock.h>

#include "server/rig/server_test.h"
#include "server/rig/test_authority.h"

/// What the tests of TLS on the server's ports share.
namespace velmora::test {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using Tcp = asio::ip::tcp;

inline const auto kLoopback = asio::ip::address_v4::loopback();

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

}  // namespace velmora::test
