#include "server/wire/trusted_proxies.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>

#include "server/log/loggable.h"

namespace velmora::server {
namespace {

namespace ip = boost::asio::ip;
constexpr auto npos = std::string_view::npos;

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
    const auto address = literalAddress(text);
    if (!address) return std::nullopt;
    return unmapped(*address);
}

bool sameName(std::string_view one, std::string_view other) {
    return std::ranges::equal(one, other,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

/// What X-Forwarded-For lists: the entries of each field, in their order, each trimmed. They are addresses, and hold
/// no quotes.
std::vector<std::string_view> entries(const std::vector<std::string_view>& fields) {
    std::vector<std::string_view> found;
    for (std::string_view field : fields) {
        for (;;) {
            const auto comma = field.find(',');
            found.push_back(trimmed(field.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            field.remove_prefix(comma + 1);
        }
    }
    return found;
}

/// A character of a token, as HTTP has it: a name, or a value that needs no quotes.
bool isTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != npos;
}

/// Forwarded, field by field, in RFC 7239's form: elements between commas, each of pairs NAME=VALUE between
/// semicolons, a value a token or a quoted string, in which a backslash takes the character after it. Whitespace may
/// stand around a comma or a semicolon, and empty elements and pairs between them. A quote that a field does not
/// close is a fault, not the rest of the field: a proxy that appends its element to a client's field would otherwise
/// have it read as part of the client's value.
struct ForwardedElements {
    std::vector<std::optional<std::string>> forValues;  ///< Of each element, unquoted; none for one without for=.
    QString fault;
};

ForwardedElements forwardedElements(const std::vector<std::string_view>& fields) {
    ForwardedElements read;
    for (const std::string_view field : fields) {
        std::size_t at = 0;
        const auto next = [&] { return at < field.size() ? field[at] : '\0'; };
        const auto skipSpace = [&] {
            while (next() == ' ' || next() == '\t') ++at;
        };
        const auto token = [&] {
            const std::size_t from = at;
            while (at < field.size() && isTokenCharacter(field[at])) ++at;
            return field.substr(from, at - from);
        };
        bool paired = false;  ///< Whether the element so far has a pair: an empty one names no hop.
        std::optional<std::string> forValue;
        for (;;) {
            skipSpace();
            if (at == field.size() || next() == ',') {
                if (paired) read.forValues.push_back(std::exchange(forValue, std::nullopt));
                paired = false;
                if (at++ == field.size()) break;
                continue;
            }
            if (next() == ';') {
                ++at;
                continue;
            }
            const std::size_t pairStart = at;
            const std::string_view name = token();
            std::string value;
            bool formed = !name.empty() && next() == '=';
            if (formed) ++at;
            if (formed && next() == '"') {
                for (++at; next() != '"'; ++at) {
                    if (at == field.size()) {
                        read.fault = "passed on a request whose Forwarded has a quote that is not closed";
                        return read;
                    }
                    if (field[at] == '\\' && at + 1 < field.size()) ++at;
                    const auto c = static_cast<unsigned char>(field[at]);
                    if ((c < 0x20 && c != '\t') || c == 0x7f) formed = false;
                    value += field[at];
                }
                ++at;
            } else if (formed) {
                value = token();
                formed = !value.empty();
            }
            skipSpace();
            if (!formed || (at < field.size() && next() != ';' && next() != ',')) {
                const std::string_view rest = field.substr(pairStart);
                read.fault = "passed on a request whose Forwarded holds \"" +
                             loggable(rest.substr(0, rest.find_first_of(";,"))) + "\" where NAME=VALUE belongs";
                return read;
            }
            paired = true;
            if (!sameName(name, "for")) continue;
            if (forValue) {
                read.fault = "passed on a request whose Forwarded names for= twice in one element";
                return read;
            }
            forValue = std::move(value);
        }
    }
    return read;
}

/// A hop as Forwarded names it: an IPv4 address, an IPv6 address in brackets, `unknown`, or a name that hides the hop
/// (`_hidden`), each with a port, or a name that hides the port, after a colon. `address` is none for a hop that is
/// not named.
struct Node {
    std::optional<ip::address> address;
};

bool isHiddenName(std::string_view text) {
    return text.size() > 1 && text.front() == '_' && std::ranges::all_of(text.substr(1), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
           });
}

std::optional<Node> forwardedNode(std::string_view text) {
    std::string_view name = text, port;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == npos) return std::nullopt;
        name = text.substr(0, close + 1);
        port = text.substr(close + 1);
    } else if (const auto colon = text.find(':'); colon != npos) {
        name = text.substr(0, colon);
        port = text.substr(colon);
    }
    if (!port.empty() && !(port.front() == ':' && (isPort(port.substr(1)) || isHiddenName(port.substr(1))))) {
        return std::nullopt;
    }
    if (sameName(name, "unknown") || isHiddenName(name)) return Node{};
    const bool bracketed = name.starts_with('[');
    const auto address = literalAddress(bracketed ? name.substr(1, name.size() - 2) : name);
    if (!address || address->is_v6() != bracketed) return std::nullopt;
    return Node{.address = unmapped(*address)};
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

std::optional<ProxyField> proxyField(std::string_view name) {
    for (const ProxyField field : {ProxyField::XForwardedFor, ProxyField::Forwarded}) {
        if (sameName(name, fieldName(field))) return field;
    }
    return std::nullopt;
}

std::string_view fieldName(ProxyField field) {
    return field == ProxyField::Forwarded ? "Forwarded" : "X-Forwarded-For";
}

std::vector<TrustedProxies::Network> TrustedProxies::everyone() const {
    std::vector<Network> found;
    std::ranges::copy_if(networks_, std::back_inserter(found),
                         [](const Network& network) { return network.bits == 0; });
    return found;
}

std::optional<ip::address> literalAddress(std::string_view text) {
    // Digits, letters of hexadecimal, and what stands between them; no scope, no space, no NUL that would end the text
    // early for the library that reads it.
    if (text.empty() || !std::ranges::all_of(text, [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        })) {
        return std::nullopt;
    }
    boost::system::error_code error;
    const auto address = ip::make_address(text, error);
    if (error) return std::nullopt;
    return address;
}

bool isPort(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && text.size() <= 5 && error == std::errc() && end == text.data() + text.size() &&
           port <= 65535;
}

ForwardedFor forwardedClient(const std::vector<std::string_view>& values, const ip::address& proxy,
                             const TrustedProxies& trusted) {
    const QString field = QString::fromLatin1(fieldName(trusted.field));
    if (values.empty()) return {.fault = "passed on a request without " + field};
    // Each hop as its proxy wrote it, the client's first; none for an element of Forwarded that names none.
    std::vector<std::optional<std::string>> hops;
    if (trusted.field == ProxyField::XForwardedFor) {
        for (const std::string_view entry : entries(values)) hops.emplace_back(std::string(entry));
    } else {
        ForwardedElements read = forwardedElements(values);
        if (!read.fault.isEmpty()) return {.fault = read.fault};
        hops = std::move(read.forValues);
    }
    if (hops.empty()) return {.fault = "passed on a request whose " + field + " names nobody"};
    // The nearest hop that is named: the proxy itself, then each trusted one that passed the request on to it.
    ip::address nearest = unmapped(proxy);
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        if (!*hop) return {.fault = "passed on a request whose Forwarded has an element without for="};
        std::optional<ip::address> address;
        if (trusted.field == ProxyField::XForwardedFor) {
            address = forwardedAddress(**hop);
        } else if (const auto node = forwardedNode(**hop)) {
            if (!node->address) return {.client = nearest};
            address = node->address;
        }
        if (!address) {
            return {.fault = QString("passed on a request whose %1 holds \"%2\", which is not an address")
                                 .arg(field, loggable(**hop))};
        }
        if (!trusted.trusts(*address)) return {.client = address};
        nearest = *address;
    }
    return {.client = nearest};
}

}  // namespace velmora::server
