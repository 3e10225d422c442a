#pragma once

#include <QStringList>

namespace velmora {

/// Where the servers of this installation are. With these defaults nothing is fetched from anywhere.
struct Deployment {
    QString serverHost = "localhost";
    int serverPort = 12254;
    bool serverTls = false;               ///< Whether the default server is reached over TLS.
    QString serverAuthority;              ///< A private authority's certificate that vouches for the servers.
    QStringList knownHosts{"localhost"};  ///< A server that is named like one of these hosts is that host.
    QString domain;                       ///< The web site's base address, without a closing "/".
    QString email;                        ///< The contact address.
    QString advConfigURL;                 ///< The address of the advertising settings.
    QString advURL;                       ///< The advertising page, unless those settings name another.
    QString storeURL;                     ///< The app's page in the app store, already percent-encoded.
    QString storeId;                      ///< Its id there.
};

}  // namespace velmora
