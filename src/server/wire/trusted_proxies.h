#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include <boost/asio/ip/address.hpp>

#include "core/clock.h"

namespace velmora::server {

/// The address as the server tells clients apart by it: an IPv4 address even when it came over IPv6, mapped.
boost::asio::ip::address unmapped(const boost::asio::ip::address& address);

/// The client that the address stands for, as every limit counts him and the log names him: an IPv4 address alone,
/// and an IPv6 address by its /64 (`2001:db8:1:2::/64`), the least that a home line or a host is given, so that one
/// who has a whole network cannot take a fresh address of it for every try.
QString addressText(const boost::asio::ip::address& address);

/// The field in which the web servers in front name their clients. Each writes one, and passes on what a client wrote
/// in the other as it came: only the one that they write is read.
enum class ProxyField {
    XForwardedFor,  ///< `X-Forwarded-For: 192.0.2.7, 10.0.0.2`, as nginx and HAProxy write it by default
    Forwarded,      ///< `Forwarded: for=192.0.2.7;proto=https, for="[2001:db8::7]:4711"`, as RFC 7239 has it
};

/// Its name as the command line gives it (`x-forwarded-for`, `forwarded`); none for another.
std::optional<ProxyField> proxyField(std::string_view name);

/// Its name in a request.
std::string_view fieldName(ProxyField field);

/// The addresses of the web servers and TCP relays in front of the server, whose connections carry their clients'
/// addresses: on the web port in the field that they write, on the game port in a PROXY header. From any other
/// address those count for nothing.
class TrustedProxies {
public:
    /// An address, or a network as ADDRESS/BITS; IPv4 or IPv6, an IPv4 address mapped into IPv6 taken as IPv4.
    struct Network {
        boost::asio::ip::address address;
        int bits = 0;
    };

    /// None if `text` is not one.
    static std::optional<Network> network(std::string_view text);

    void add(const Network& network) { networks_.push_back(network); }
    bool empty() const { return networks_.empty(); }
    bool trusts(const boost::asio::ip::address& address) const;

    /// Those of the networks given that hold every address of their family, or every address (0.0.0.0/0, ::/0): any
    /// client there may pass for whom it likes.
    std::vector<Network> everyone() const;

    /// The field that the web servers write.
    ProxyField field = ProxyField::XForwardedFor;

    /// How long a relay on the game port has to send the PROXY header, from the connection's start.
    Millis timeToSendHeader = 10s;

private:
    std::vector<Network> networks_;
};

/// Whom a trusted web server says that a request came from.
struct ForwardedFor {
    std::optional<boost::asio::ip::address> client;
    QString fault;  ///< Why there is none: the field is missing or malformed, or holds what is not an address.
};

/// The client of a request that the trusted web server at `proxy` passed on, from the values of the request's fields
/// named `trusted.field`, in their order: the right-most address that is not itself a trusted proxy, or the left-most
/// if all are. Those to the left of it are the client's own words, and are not read. A proxy that does not know its
/// client, or hides him (Forwarded's `unknown` and `_NAME`), passes on a request that counts as its own.
ForwardedFor forwardedClient(const std::vector<std::string_view>& values, const boost::asio::ip::address& proxy,
                             const TrustedProxies& trusted);

/// One address as X-Forwarded-For has it: `192.0.2.7`, `2001:db8::7`, and either with a port, the IPv6 one in
/// brackets (`[2001:db8::7]:4711`). None if `text` is not one.
std::optional<boost::asio::ip::address> forwardedAddress(std::string_view text);

/// An IPv4 or IPv6 address as it is written, and nothing else: no scope (`fe80::1%eth0` names an interface of the
/// writer's host, not a host), no space, no byte beyond it.
std::optional<boost::asio::ip::address> literalAddress(std::string_view text);

/// A port in decimal, of one to five digits.
bool isPort(std::string_view text);

}  // namespace velmora::server
