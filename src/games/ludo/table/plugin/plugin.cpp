/*
 * Lets the host load this game as a Qt plugin: each createModule call hands the caller a new NSSC
 * to own.
 */
#include "games/ludo/table/nssc.h"

namespace velmora::ludo {

class LudoPlugin final : public QObject, public GamePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_GAME_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::GamePlugin)

public:
    std::unique_ptr<GameModule> createModule(const ModuleServices& services) override {
        return std::make_unique<NSSC>(services);
    }
};

}  // namespace velmora::ludo

#include "plugin.moc"
