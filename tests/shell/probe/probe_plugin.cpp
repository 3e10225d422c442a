/*
 * Wraps the probe as a Qt plugin, so that the shell can load it as a game; each `createModule`
 * call gives a new one.
 */
#include "shell/probe/probe.h"

namespace velmora::test {

class ProbePlugin final : public QObject, public GamePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_GAME_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::GamePlugin)

public:
    std::unique_ptr<GameModule> createModule(const ModuleServices& services) override {
        return std::make_unique<Probe>(services);
    }
};

}  // namespace velmora::test

#include "probe_plugin.moc"
