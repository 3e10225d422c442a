// Reads the input as a relay's PROXY header, and its lines as the fields of a request that a trusted web server passed
// on, as X-Forwarded-For and as Forwarded: whatever it holds, the reading ends within its bounds, and a header that it
// calls complete reads the same from each of its pieces as the door gets them.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "server/wire/proxy_header.h"
#include "server/wire/trusted_proxies.h"

namespace velmora::server {
namespace {

[[noreturn]] void fail(const char* what) {
    std::cerr << what << '\n';
    std::abort();
}

void readAsHeader(std::string_view bytes) {
    using State = ProxyHeader::State;
    const ProxyHeader header = readProxyHeader(bytes);
    if (header.state == State::Incomplete && bytes.size() >= kLongestProxyHeader) fail("waits beyond its bound");
    if (header.state == State::Malformed && header.fault.isEmpty()) fail("malformed, and says not why");
    if (header.state != State::Complete) return;
    if (header.length > bytes.size() || header.length > kLongestProxyHeader) fail("longer than what came");
    // The door takes the header's bytes alone, having seen them a piece at a time.
    const std::string_view own = bytes.substr(0, header.length);
    const ProxyHeader alone = readProxyHeader(own);
    if (alone.state != State::Complete || alone.length != header.length || alone.client != header.client) {
        fail("reads otherwise without what follows it");
    }
    for (std::size_t cut = 0; cut < header.length; ++cut) {
        if (readProxyHeader(own.substr(0, cut)).state != State::Incomplete) fail("a piece of it is not incomplete");
    }
}

void readAsFields(std::string_view bytes) {
    std::vector<std::string_view> fields;
    while (!bytes.empty()) {
        const auto end = std::min(bytes.find('\n'), bytes.size());
        fields.push_back(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    TrustedProxies trusted;
    trusted.add(*TrustedProxies::network("127.0.0.0/8"));
    trusted.add(*TrustedProxies::network("2001:db8::/32"));
    for (const ProxyField field : {ProxyField::XForwardedFor, ProxyField::Forwarded}) {
        trusted.field = field;
        const ForwardedFor client = forwardedClient(fields, boost::asio::ip::make_address("127.0.0.1"), trusted);
        if (client.client.has_value() == !client.fault.isEmpty()) fail("an address and a fault, or neither");
        if (client.client && client.client->is_v6() && client.client->to_v6().is_v4_mapped()) fail("a mapped address");
    }
}

}  // namespace
}  // namespace velmora::server

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmora::server::readAsHeader(bytes);
    velmora::server::readAsFields(bytes);
    return 0;
}
