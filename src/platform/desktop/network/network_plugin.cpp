/*
 * Lets the program reach the network code through a Qt plugin, whose one object makes a new web
 * access or transport at each call and hands its ownership to the caller.
 */
#include "platform/network_plugin.h"

#include "platform/desktop/network/desktop_web.h"
#include "platform/desktop/network/tcp_transport.h"

namespace velmora {

class DesktopNetworkPlugin final : public QObject, public NetworkPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_NETWORK_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::NetworkPlugin)

public:
    std::unique_ptr<Web> createWeb() override { return std::make_unique<DesktopWeb>(); }
    std::unique_ptr<Transport> createTransport() override { return std::make_unique<TcpTransport>(); }
};

}  // namespace velmora

#include "network_plugin.moc"
