#include <QStringList>
#include <string>

#include <gmock/gmock.h>

#include "server/accounts/sqlite_account_store.h"
#include "server/rig/logged_server.h"
#include "server/rig/peer.h"
#include "server/wire/web_listener.h"
#include "support/manual_clock.h"

namespace velmora::test {
namespace {

namespace asio = boost::asio;
using namespace std::string_literals;

/// A plain web port, and clients that send it what is not a request that it takes.
class MalformedRequests : public testing::Test, protected LoggedServer {
protected:
    /// What `from` hears when it sends `sent`, until the port closes the connection.
    std::string send(const std::string& sent, const std::string& from) {
        Peer peer(loop, web.port(), Transport::Tcp, {}, {.address = from});
        peer.write(sent);
        return peer.heardUntilClosed();
    }

    server::WebListener web{server, loop, asio::ip::address_v4::loopback(), 0};
};

TEST_F(MalformedRequests, AreLoggedOnceForEachAddressAndSummed) {
    // What ends before a request, or within its head, and a request that the port takes, are no refusals.
    for (const std::string sent : {"", "GET / HTTP/1.1\r\nHost: localh"}) {
        Peer leaving(loop, web.port(), Transport::Tcp, {}, {.address = "127.0.0.5"});
        leaving.write(sent);
        leaving.leave();
    }
    EXPECT_THAT(send("GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n", "127.0.0.5"),
                testing::StartsWith("HTTP/1.1 404 Not Found"));

    const std::pair<std::string, QString> cases[] = {
        // A ClientHello where no certificate is.
        {"\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03"s,
         "127.0.0.2 failed to open TLS on the web port: it has no certificate"},
        {"GET / HTTP/1.1\r\nHost localhost\r\n\r\n", "127.0.0.3 sent a malformed request to the web port: bad field"},
        {"GET / HTTP/1.1\r\nX: " + std::string(9000, 'a') + "\r\n\r\n",
         "127.0.0.4 sent a malformed request to the web port: its head is longer than 8 KB"},
    };
    int from = 2;
    for (const auto& [sent, line] : cases) {
        EXPECT_EQ(send(sent, "127.0.0." + std::to_string(from++)), "");
        EXPECT_TRUE(logs(line)) << log.join('\n').toStdString();
    }
    EXPECT_EQ(send("\x16\x03\x01\x00\x05"s, "127.0.0.2"), "");
    EXPECT_EQ(send("\x16\x03\x01\x00\x05"s, "127.0.0.2"), "");
    EXPECT_EQ(send("GET / HTTP/7.3\r\n\r\n", "127.0.0.3"), "");
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    clock.advance(server::Refusals::kPeriod);
    EXPECT_THAT(log, testing::IsSupersetOf({"127.0.0.2 failed to open TLS on the web port 2 more times in 5 s",
                                            "127.0.0.3 sent a malformed request to the web port 1 more time in 5 s"}));
    EXPECT_EQ(log.filter("127.0.0.5").size(), 0) << log.join('\n').toStdString();
}

}  // namespace
}  // namespace velmora::test
