/*
 * Keeps the server choice in the profile as groups of three keys: a name, and the same key with
 * "_ip" and "_port". The server fills the groups through announced(), and choose() copies one into
 * the current server's group. Lookups go by name and fall back to the deployment's host and port
 * where nothing usable is stored.
 */
#include "net/server_list.h"

#include "protocol/message.h"
#include "protocol/server_entry.h"

namespace velmora {
namespace {

const QString kCurrent = "cserver";
const QStringList kEntries{"server1", "server2", "server3"};
constexpr int kHighestPort = 65535;

}  // namespace

QString ServerList::currentServer() const {
    const QString stored = profile_.GetProfileString(kCurrent);
    return stored.isEmpty() ? GetDefaultServerName() : stored;
}

QStringList ServerList::names() const {
    QStringList names{currentServer()};
    for (const QString& entry : kEntries) names << profile_.GetProfileString(entry);
    // Empty entries go, and of equal names the first stays, which keeps the current server in
    // front.
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

ServerData ServerList::choose(const QString& name) {
    // Both lookups must come before the name is written: once it is the current one, its port
    // would be read from the current group, which still holds the previous server's.
    const ServerData server = find(name);
    const bool tls = announcedTls(name);
    profile_.WriteProfileString(kCurrent, name);
    profile_.WriteProfileString(kCurrent + "_ip", server.host);

    // The default port is left unwritten, so that it still follows the settings when they change.
    if (server.port == deployment_.serverPort && !tls) {
        profile_.remove(kCurrent + "_port");
    } else {
        profile_.WriteProfileString(kCurrent + "_port", protocol::portField(server.port, tls));
    }
    return server;
}

void ServerList::announced(const QString& key, const QString& name, const QString& host, const QString& port) {
    if (key != u"server" && !kEntries.contains(key)) return;
    const QString entry = key == u"server" ? kCurrent : key;

    // Clearing empties the name and the host but leaves the port, so the lookups have to check the
    // name first. An empty name without a "-" changes nothing.
    if (QStringList{name, host, port}.contains(protocol::kNone)) {
        profile_.WriteProfileString(entry, "");
        profile_.WriteProfileString(entry + "_ip", "");
    } else if (!name.isEmpty()) {
        profile_.WriteProfileString(entry, name);
        profile_.WriteProfileString(entry + "_ip", host);
        profile_.WriteProfileString(entry + "_port", port);
    }
}

// A current server that is none of the three entries is looked for at the default host.
QString ServerList::GetCurrentServerIP(const QString& name) const {
    // A name that is itself a known host needs no entry.
    if (name == deployment_.serverHost || deployment_.knownHosts.contains(name)) return name;
    const QString host = profile_.GetProfileString(entryNamed(name) + "_ip");
    return host.isEmpty() ? deployment_.serverHost : host;
}

int ServerList::GetCurrentServerPort(const QString& name) const {
    // A current server that has been cleared leaves its port behind, which is not the default server's.
    if (name == currentServer() && profile_.GetProfileString(kCurrent).isEmpty()) return deployment_.serverPort;

    const int port = profile_.GetProfileInt((name == currentServer() ? kCurrent : entryNamed(name)) + "_port", 0);
    // A missing port reads as 0 and so gives the default, as do 70000 and every port in a test
    // build.
    return build_.test || port < 1 || port > kHighestPort ? deployment_.serverPort : port;
}

bool ServerList::announcedTls(const QString& name) const {
    if (name == currentServer() && profile_.GetProfileString(kCurrent).isEmpty()) return false;
    // The mark for TLS is part of the stored port text, so it is read from the same key as the
    // port.
    return protocol::marksTls(
        profile_.GetProfileString((name == currentServer() ? kCurrent : entryNamed(name)) + "_port"));
}

// With equal names the first entry wins. With no match the callers read plain "_ip" or "_port",
// which are not written here, and so end at the defaults.
QString ServerList::entryNamed(const QString& name) const {
    for (const QString& entry : kEntries) {
        if (profile_.GetProfileString(entry) == name) return entry;
    }
    return {};
}

}  // namespace velmora
