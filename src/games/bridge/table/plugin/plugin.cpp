/*
 * Makes the bridge table loadable as a Qt plugin, which builds a new Bridge on the given services
 * at each request.
 */
#include "games/bridge/table/bridge.h"

namespace velmora::bridge {

class BridgePlugin final : public QObject, public GamePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_GAME_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::GamePlugin)

public:
    std::unique_ptr<GameModule> createModule(const ModuleServices& services) override {
        return std::make_unique<Bridge>(services);
    }
};

}  // namespace velmora::bridge

#include "plugin.moc"
