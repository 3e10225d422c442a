#include <QStringList>
#include <string>
#include <vector>

#include <boost/asio/ip/address.hpp>
#include <gmock/gmock.h>

#include "server/accounts/limits.h"
#include "server/accounts/sqlite_account_store.h"
#include "server/log/refusals.h"
#include "server/rig/logged_server.h"
#include "server/rig/peer.h"
#include "server/wire/listeners.h"
#include "server/wire/trusted_proxies.h"
#include "support/manual_clock.h"

namespace velmora::test {
namespace {

namespace asio = boost::asio;
using testing::StartsWith;

TEST(ClientAddress, IsAnIpv4AddressAloneAndAnIpv6AddressByItsNetwork) {
    const std::pair<const char*, const char*> cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"fe80::1%1", "fe80::/64"},
    };
    for (const auto& [address, client] : cases) {
        EXPECT_EQ(server::addressText(asio::ip::make_address(address)).toStdString(), client) << address;
    }
}

/// A game port behind a relay at 127.0.0.1, through which clients come from IPv6 addresses.
class BehindARelay : public testing::Test, protected LoggedServer {
protected:
    BehindARelay() {
        server::TrustedProxies trusted;
        trusted.add(*server::TrustedProxies::network("127.0.0.1"));
        listener.emplace(server, loop, asio::ip::address_v4::loopback(), 0, server::Tls{}, trusted);
    }

    /// A client from `address` (IPv6), through the relay.
    Peer from(const std::string& address) {
        return {loop, listener->port(), Transport::Tcp, {}, {.first = "PROXY TCP6 " + address + " ::1 1 2\r\n"}};
    }

    /// `sent` from a new client at `address`, and all that he hears until the server closes the connection.
    std::string answer(const std::string& address, const std::string& sent) {
        Peer client = from(address);
        client.write(sent);
        return client.heardUntilClosed();
    }

    std::optional<server::TcpListener> listener;
};

TEST_F(BehindARelay, EveryLimitCountsTheAddressesOfOneIpv6NetworkAsOne) {
    // A fresh address of the network for every try.
    int host = 0;
    const auto next = [&host] { return "2001:db8:1:2:" + std::to_string(++host) + "::9"; };

    ASSERT_EQ(from(next()).ask(registration("ann")), "M|0|");
    for (int i = 1; i < server::limits::kRegistrations; ++i) {
        ASSERT_EQ(from(next()).ask(registration("user" + std::to_string(i))), "M|0|") << i;
    }
    EXPECT_EQ(from(next()).ask(registration("late")), "M|2|");
    EXPECT_EQ(from("2001:db8:1:3::1").ask(registration("other")), "M|0|");

    for (int i = 0; i < server::limits::kWrongPasswords; ++i) ASSERT_EQ(answer(next(), login("ann", "guess")), "B|");
    // Once the guesses are summed, the next refusal is a line of its own.
    clock.advance(2 * server::Refusals::kPeriod);
    EXPECT_THAT(answer(next(), login("ann")), StartsWith("T|Too many wrong passwords for this username from your"));
    EXPECT_EQ(from("2001:db8:1:3::1").ask(login("ann")).substr(0, 2), "A|");

    std::vector<Peer> crowd;
    for (int i = 0; i <= server::limits::kStrangersPerAddress; ++i) crowd.push_back(from(next()));
    for (int i = 0; i < server::limits::kStrangersPerAddress; ++i) EXPECT_EQ(crowd[i].heard(), "") << i;
    EXPECT_EQ(crowd.back().heardUntilClosed(), "I|");

    // The log names the network, so that a ban of the line bans it whole.
    for (const char* line : {"2001:db8:1:2::/64 registered as ann",
                             "2001:db8:1:2::/64 failed to register as late: too "
                             "many new accounts from the address",
                             "2001:db8:1:2::/64 failed to log in as ann: wrong password",
                             "2001:db8:1:2::/64 failed to log in as ann: too many wrong passwords for the name",
                             "2001:db8:1:2::/64 is one connection too many"}) {
        EXPECT_EQ(log.filter(line).size(), 1) << line << " in:\n" << log.join('\n').toStdString();
    }
    EXPECT_TRUE(log.filter("::9").isEmpty()) << log.join('\n').toStdString();
}

}  // namespace
}  // namespace velmora::test
