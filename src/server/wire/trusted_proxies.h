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

/// The addresses of the web servers and TCP relays in front of the server, whose connections carry their clients'
/// addresses: on the web port in X-Forwarded-For or Forwarded, on the game port in a PROXY header. From any other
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

    /// How long a relay on the game port has to send the PROXY header, from the connection's start.
    Millis timeToSendHeader = 10s;

private:
    std::vector<Network> networks_;
};

/// Whom a trusted web server says that a request came from.
struct ForwardedFor {
    std::optional<boost::asio::ip::address> client;
    QString fault;  ///< Why there is none: the fields are missing, or hold what is not an address.
};

/// The client of a request that a trusted web server passed on, from the values of its X-Forwarded-For fields, in
/// their order, or else from those of Forwarded (for=): the right-most address that is not itself a trusted proxy, or
/// the left-most if all are. Those to the left of it are the client's own words, and are not read.
ForwardedFor forwardedClient(const std::vector<std::string_view>& xForwardedFor,
                             const std::vector<std::string_view>& forwarded, const TrustedProxies& trusted);

/// One address as a proxy writes it: `192.0.2.7`, `2001:db8::7`, and either with a port, the IPv6 one in brackets
/// (`[2001:db8::7]:4711`). None if `text` is not one.
std::optional<boost::asio::ip::address> forwardedAddress(std::string_view text);

}  // namespace velmora::server
