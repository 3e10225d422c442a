/*
 * Makes the game loadable through Qt's plugin system, and hands the caller a new Blato of his own
 * for each module asked for.
 */
#include "games/sergeant_major/table/blato.h"

namespace velmora::sergeant_major {

class SergeantMajorPlugin final : public QObject, public GamePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_GAME_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::GamePlugin)

public:
    std::unique_ptr<GameModule> createModule(const ModuleServices& services) override {
        return std::make_unique<Blato>(services);
    }
};

}  // namespace velmora::sergeant_major

#include "plugin.moc"
