/*
 * Makes the game loadable as a Qt plugin, which builds a new Belot4 from the given services at
 * each createModule call.
 */
#include "games/belote/table/belot4.h"

namespace velmora::belote {

class BelotePlugin final : public QObject, public GamePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_GAME_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::GamePlugin)

public:
    std::unique_ptr<GameModule> createModule(const ModuleServices& services) override {
        return std::make_unique<Belot4>(services);
    }
};

}  // namespace velmora::belote

#include "plugin.moc"
