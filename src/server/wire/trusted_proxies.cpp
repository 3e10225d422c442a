#include "server/wire/trusted_proxies.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "server/log/loggable.h"

namespace velmora::server {
namespace {

namespace ip = boost::asio::ip;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Its bytes, an IPv4 address as IPv6 maps it, so that a network of either family can be held against it.
ip::address_v6::bytes_type asV6(const ip::address& address) {
    return address.is_v4() ? ip::make_address_v6(ip::v4_mapped, address.to_v4()).to_bytes()
                           : address.to_v6().to_bytes();
}

bool samePrefix(const ip::address_v6::bytes_type& one, const ip::address_v6::bytes_type& other, int bits) {
    for (std::size_t byte = 0; bits > 0; ++byte, bits -= 8) {
        const auto mask = static_cast<std::uint8_t>(bits >= 8 ? 0xff : 0xff << (8 - bits));
        if ((one[byte] & mask) != (other[byte] & mask)) return false;
    }
    return true;
}

std::optional<ip::address> parseAddress(std::string_view text) {
    boost::system::error_code error;
    const auto address = ip::make_address(text, error);
    // A scope (fe80::1%eth0) names an interface of the proxy's host, not a client.
    if (error || (address.is_v6() && address.to_v6().scope_id() != 0)) return std::nullopt;
    return unmapped(address);
}

bool isPort(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && port <= 65535;
}

/// The values of the field's comma-separated list, in their order, each trimmed. A quoted string is one value whatever
/// it holds.
std::vector<std::string_view> listed(const std::vector<std::string_view>& fields) {
    std::vector<std::string_view> values;
    for (const std::string_view field : fields) {
        std::size_t start = 0;
        bool quoted = false;
        for (std::size_t i = 0; i <= field.size(); ++i) {
            if (i == field.size() || (field[i] == ',' && !quoted)) {
                values.push_back(trimmed(field.substr(start, i - start)));
                start = i + 1;
            } else if (field[i] == '"') {
                quoted = !quoted;
            } else if (field[i] == '\\' && quoted) {
                ++i;
            }
        }
    }
    return values;
}

bool sameName(std::string_view one, std::string_view other) {
    return std::ranges::equal(one, other, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

/// The for= of one element of Forwarded (`for=192.0.2.7;proto=https`), unquoted; none if it has none.
std::optional<std::string> forwardedFor(std::string_view element) {
    while (!element.empty()) {
        const auto semicolon = std::min(element.find(';'), element.size());
        std::string_view pair = trimmed(element.substr(0, semicolon));
        element.remove_prefix(std::min(semicolon + 1, element.size()));
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos || !sameName(trimmed(pair.substr(0, equals)), "for")) continue;
        const std::string_view value = trimmed(pair.substr(equals + 1));
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
        std::string unquoted;
        for (std::size_t i = 1; i + 1 < value.size(); ++i) {
            if (value[i] == '\\' && i + 2 < value.size()) ++i;
            unquoted += value[i];
        }
        return unquoted;
    }
    return std::nullopt;
}

}  // namespace

ip::address unmapped(const ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    return address;
}

QString addressText(const ip::address& address) {
    const ip::address client = unmapped(address);
    if (client.is_v4()) return QString::fromStdString(client.to_string());
    constexpr std::size_t kNetworkBytes = 8;
    ip::address_v6::bytes_type network = client.to_v6().to_bytes();
    std::fill(network.begin() + kNetworkBytes, network.end(), 0);
    return QString::fromStdString(ip::make_address_v6(network).to_string()) + "/64";
}

std::optional<TrustedProxies::Network> TrustedProxies::network(std::string_view text) {
    const auto slash = text.find('/');
    const auto address = parseAddress(text.substr(0, slash));
    if (!address) return std::nullopt;
    const int most = address->is_v4() ? 32 : 128;
    int bits = most;
    if (slash != std::string_view::npos) {
        const std::string_view given = text.substr(slash + 1);
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), bits);
        if (given.empty() || error != std::errc() || end != given.data() + given.size() || bits < 0) {
            return std::nullopt;
        }
        // An IPv4 network written as IPv6 (::ffff:10.0.0.0/104) counts its bits in the IPv6 address.
        const ip::address written = ip::make_address(std::string(text.substr(0, slash)));
        if (written.is_v6() && address->is_v4()) {
            if (bits > 128 || bits < 96) return std::nullopt;
            bits -= 96;
        }
        if (bits > most) return std::nullopt;
    }
    return Network{.address = *address, .bits = bits};
}

bool TrustedProxies::trusts(const ip::address& address) const {
    const ip::address peer = unmapped(address);
    return std::ranges::any_of(networks_, [&](const Network& network) {
        if (network.address.is_v4()) {
            return peer.is_v4() && samePrefix(asV6(network.address), asV6(peer), 96 + network.bits);
        }
        return samePrefix(asV6(network.address), asV6(peer), network.bits);
    });
}

std::optional<ip::address> forwardedAddress(std::string_view text) {
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && !(rest.front() == ':' && isPort(rest.substr(1)))) return std::nullopt;
        const auto address = parseAddress(text.substr(1, close - 1));
        if (!address || !ip::make_address(std::string(text.substr(1, close - 1))).is_v6()) return std::nullopt;
        return address;
    }
    // One colon is an IPv4 address's port; more are an IPv6 address, which takes brackets for a port.
    if (std::ranges::count(text, ':') == 1) {
        const auto colon = text.find(':');
        if (!isPort(text.substr(colon + 1))) return std::nullopt;
        const auto address = parseAddress(text.substr(0, colon));
        if (!address || !address->is_v4()) return std::nullopt;
        return address;
    }
    return parseAddress(text);
}

ForwardedFor forwardedClient(const std::vector<std::string_view>& xForwardedFor,
                             const std::vector<std::string_view>& forwarded, const TrustedProxies& trusted) {
    std::vector<std::string> entries;
    QString field;
    if (!xForwardedFor.empty()) {
        field = "X-Forwarded-For";
        for (const std::string_view entry : listed(xForwardedFor)) entries.emplace_back(entry);
    } else if (!forwarded.empty()) {
        field = "Forwarded";
        for (const std::string_view element : listed(forwarded)) {
            if (auto value = forwardedFor(element)) entries.push_back(std::move(*value));
        }
    } else {
        return {.fault = "passed on a request with neither X-Forwarded-For nor Forwarded"};
    }
    if (entries.empty()) return {.fault = "passed on a request whose " + field + " names nobody"};
    std::optional<ip::address> client;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        client = forwardedAddress(*entry);
        if (!client) {
            return {.fault = QString("passed on a request whose %1 holds \"%2\", which is not an address")
                                 .arg(field, loggable(*entry))};
        }
        if (!trusted.trusts(*client)) break;
    }
    return {.client = client};
}

}  // namespace velmora::server
