#include "server/wire/proxy_header.h"

#include <algorithm>
#include <vector>

#include "server/log/loggable.h"
#include "server/wire/trusted_proxies.h"

namespace velmora::server {
namespace {

namespace ip = boost::asio::ip;

constexpr std::string_view kTextStart = "PROXY ";
constexpr std::string_view kBinaryStart("\r\n\r\n\0\r\nQUIT\n", 12);
constexpr std::size_t kBinaryFixedPart = 16;

/// Version 2, the command in the low half of the byte after the signature.
constexpr std::uint8_t kVersion2 = 0x20;
constexpr std::uint8_t kLocal = 0x0;
constexpr std::uint8_t kProxy = 0x1;

/// The address family in the high half of the next byte, the transport in the low half.
constexpr std::uint8_t kUnspecified = 0x0;
constexpr std::uint8_t kInet = 0x1;
constexpr std::uint8_t kInet6 = 0x2;
constexpr std::uint8_t kUnix = 0x3;
constexpr std::uint8_t kStream = 0x1;

/// Source and destination address, then source and destination port.
constexpr std::size_t kInetAddresses = 4 + 4 + 2 + 2;
constexpr std::size_t kInet6Addresses = 16 + 16 + 2 + 2;

ProxyHeader malformed(const QString& why) {
    return {.state = ProxyHeader::State::Malformed, .fault = why};
}

ProxyHeader complete(std::size_t length, std::optional<ip::address> client = std::nullopt) {
    return {.state = ProxyHeader::State::Complete, .length = length, .client = client};
}

/// Whether `bytes` so far agree with `start`.
bool begins(std::string_view bytes, std::string_view start) {
    const std::size_t shared = std::min(bytes.size(), start.size());
    return bytes.substr(0, shared) == start.substr(0, shared);
}

/// A port as the header writes it, without a leading zero.
bool isHeadersPort(std::string_view text) {
    return isPort(text) && (text.size() == 1 || text.front() != '0');
}

/// `PROXY TCP4 SOURCE DESTINATION SOURCE-PORT DESTINATION-PORT`, or `PROXY UNKNOWN` and anything, as one line.
ProxyHeader readText(std::string_view bytes) {
    const std::string_view looked = bytes.substr(0, kLongestTextProxyHeader);
    // The first line feed ends the line, and must follow a carriage return.
    const auto feed = looked.find('\n');
    if (feed == std::string_view::npos) {
        if (looked.size() == kLongestTextProxyHeader) return malformed("its PROXY header is longer than 107 bytes");
        return {};
    }
    if (looked[feed - 1] != '\r') return malformed("its PROXY header's line ends without \\r");
    const std::size_t end = feed - 1;
    const std::string_view line = looked.substr(kTextStart.size(), end - kTextStart.size());
    const std::size_t length = end + 2;
    if (line == "UNKNOWN" || line.starts_with("UNKNOWN ")) return complete(length);
    std::vector<std::string_view> words;
    for (std::size_t from = 0;;) {
        const auto space = line.find(' ', from);
        words.push_back(line.substr(from, space == std::string_view::npos ? space : space - from));
        if (space == std::string_view::npos) break;
        from = space + 1;
    }
    const std::string_view family = words[0];
    if (family != "TCP4" && family != "TCP6") {
        return malformed("its PROXY header names the protocol \"" + loggable(family) + "\"");
    }
    if (words.size() != 5) {
        return malformed("its PROXY header is not \"PROXY " + QString::fromLatin1(family) +
                         " SOURCE DESTINATION SOURCE-PORT DESTINATION-PORT\"");
    }
    // An address of the family that the header names, as written: a scope (fe80::1%eth0) is not one.
    const auto ofFamily = [v4 = family == "TCP4"](std::string_view text) {
        const auto address = literalAddress(text);
        return address && address->is_v4() == v4 ? address : std::nullopt;
    };
    const auto client = ofFamily(words[1]);
    if (!client || !ofFamily(words[2])) {
        return malformed("its PROXY header's address \"" + loggable(client ? words[2] : words[1]) + "\" is not " +
                         (family == "TCP4" ? "IPv4" : "IPv6"));
    }
    if (!isHeadersPort(words[3]) || !isHeadersPort(words[4])) {
        return malformed("its PROXY header's port \"" + loggable(isHeadersPort(words[3]) ? words[4] : words[3]) +
                         "\" is not a port");
    }
    return complete(length, unmapped(*client));
}

ProxyHeader readBinary(std::string_view bytes) {
    if (bytes.size() < kBinaryFixedPart) return {};
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const std::uint8_t version = byte(12) & 0xf0, command = byte(12) & 0x0f;
    const std::uint8_t family = byte(13) >> 4, transport = byte(13) & 0x0f;
    const std::size_t following = std::size_t{byte(14)} << 8 | byte(15);
    if (version != kVersion2) return malformed(QString("its PROXY header is of version %1, not 2").arg(version >> 4));
    if (command != kLocal && command != kProxy) {
        return malformed(QString("its PROXY header's command is %1, neither LOCAL nor PROXY").arg(command));
    }
    const std::size_t length = kBinaryFixedPart + following;
    if (length > kLongestProxyHeader) {
        return malformed(QString("its PROXY header says that it is %1 bytes long, more than %2")
                             .arg(length)
                             .arg(kLongestProxyHeader));
    }
    const std::size_t needed = family == kInet ? kInetAddresses : family == kInet6 ? kInet6Addresses : 0;
    if (command == kProxy) {
        if (family != kUnspecified && family != kInet && family != kInet6 && family != kUnix) {
            return malformed(QString("its PROXY header's address family is %1").arg(family));
        }
        if ((family == kInet || family == kInet6) && transport != kStream) {
            return malformed(QString("its PROXY header's transport is %1, not a stream").arg(transport));
        }
        if (following < needed) {
            return malformed(QString("its PROXY header's %1 bytes cannot hold its addresses").arg(following));
        }
    }
    if (bytes.size() < length) return {};
    // LOCAL is the relay's own connection, whatever it carries; a family without an IP address is a client that the
    // relay cannot name.
    if (command == kLocal || needed == 0) return complete(length);
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + kBinaryFixedPart);
    if (family == kInet) {
        ip::address_v4::bytes_type address;
        std::copy_n(at, address.size(), address.begin());
        return complete(length, ip::make_address_v4(address));
    }
    ip::address_v6::bytes_type address;
    std::copy_n(at, address.size(), address.begin());
    return complete(length, unmapped(ip::make_address_v6(address)));
}

}  // namespace

ProxyHeader readProxyHeader(std::string_view bytes) {
    bytes = bytes.substr(0, kLongestProxyHeader);
    if (bytes.empty()) return {};
    if (begins(bytes, kTextStart)) return bytes.size() < kTextStart.size() ? ProxyHeader{} : readText(bytes);
    if (begins(bytes, kBinaryStart)) return readBinary(bytes);
    return malformed("sent no PROXY header");
}

}  // namespace velmora::server
