#pragma once

#include <QStringList>

#include "core/build_switches.h"
#include "core/deployment.h"
#include "core/profile_store.h"
#include "net/socket_connector.h"

namespace velmora {

/// The game servers that the user can choose from: the current one and up to three that a server has announced.
class ServerList {
public:
    ServerList(ProfileStore& profile, const Deployment& deployment, const BuildSwitches& build)
        : profile_(profile), deployment_(deployment), build_(build) {}

    static QString GetDefaultServerName() { return "Server1"; }
    ServerData defaultServer() const {
        return {deployment_.serverHost, deployment_.serverPort, encryption(deployment_.serverTls)};
    }

    QString currentServer() const;

    /// The names to offer, the current server's first.
    QStringList names() const;

    ServerData find(const QString& name) const {
        return {GetCurrentServerIP(name), GetCurrentServerPort(name), encryption(announcedTls(name))};
    }

    /// Makes a server the current one, and tells where it is.
    ServerData choose(const QString& name);

    /// Takes an entry from the server. `key` is "server" for the current one, or "server1" to "server3"; a "-" in any
    /// other field clears the entry.
    void announced(const QString& key, const QString& name, const QString& host, const QString& port);

private:
    QString GetCurrentServerIP(const QString& name) const;
    int GetCurrentServerPort(const QString& name) const;

    /// Whether the server announced that entry's port as one that takes TLS.
    bool announcedTls(const QString& name) const;

    /// The settings may ask for TLS with every server.
    Encryption encryption(bool announced) const {
        return {.tls = announced || deployment_.serverTls, .authorityFile = deployment_.serverAuthority};
    }

    /// The profile key of the announced entry of that name; empty if there is none.
    QString entryNamed(const QString& name) const;

    ProfileStore& profile_;
    const Deployment& deployment_;
    const BuildSwitches& build_;
};

}  // namespace velmora
