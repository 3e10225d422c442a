#pragma once

#include <memory>

#include "core/lifetime.h"
#include "platform/transport.h"
#include "platform/web.h"

namespace velmora {

class NetworkPlugin;

/// The browser, the downloads and the connections of the network plugin, which is loaded when one of them is first
/// asked for. Without the plugin, each download and each connection fails, and the first says why.
class PluginNetwork final : public Web, public Transport {
public:
    /// `plugin` is the plugin's file.
    explicit PluginNetwork(QString plugin);
    ~PluginNetwork() override;

    std::unique_ptr<Socket> connect(const QString& host, int port, const Encryption& encryption,
                                    Events events) override;

private:
    void browse(const QUrl& url) override;
    void download(const QUrl& url, qint64 maxBytes, Received received) override;

    NetworkPlugin* plugin();

    QString plugin_;
    bool loaded_ = false;
    NetworkPlugin* loadedPlugin_ = nullptr;
    std::unique_ptr<Web> web_;
    std::unique_ptr<Transport> transport_;
    Lifetime life_;
};

}  // namespace velmora
