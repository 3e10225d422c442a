#pragma once

#include <QtPlugin>
#include <memory>

#include "platform/transport.h"
#include "platform/web.h"

namespace velmora {

/// What the network plugin offers. It is a plugin because Qt Network and the libraries that it brings take a while to
/// load, and most runs show their first window, and many end, before anything goes over the network.
class NetworkPlugin {
public:
    virtual ~NetworkPlugin() = default;
    virtual std::unique_ptr<Web> createWeb() = 0;
    virtual std::unique_ptr<Transport> createTransport() = 0;
};

}  // namespace velmora

#define VELMORA_NETWORK_PLUGIN_IID "org.velmora.NetworkPlugin/1"
Q_DECLARE_INTERFACE(velmora::NetworkPlugin, VELMORA_NETWORK_PLUGIN_IID)
