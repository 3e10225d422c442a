#pragma once

#include <QString>
#include <optional>

#include <boost/asio/ip/address.hpp>

#include "server/hall/settings.h"
#include "server/wire/certificates.h"
#include "server/wire/trusted_proxies.h"
#include "server/wire/web_files.h"

namespace velmora::server {

/// The web port unless the options name another.
inline constexpr quint16 kWebPort = 12255;

/// What the command line asks of the server.
struct Options {
    boost::asio::ip::address address;
    quint16 port = 0;
    std::optional<quint16> policyPort;
    quint16 webPort = kWebPort;
    std::optional<WebFiles> webFiles;
    QString database;
    QString databaseFolder;  ///< Made if it is not there: that of the default database.
    QString unrated;
    Settings settings;
    Tls tls;
    TrustedProxies trusted;
};

/// Reads the options of the application's command line; ends the program for --help and --version, and throws
/// std::runtime_error, saying why, for options that it cannot take.
Options readOptions();

}  // namespace velmora::server
