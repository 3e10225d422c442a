#include "shell/module_loader.h"

#include <QPluginLoader>
#include <stdexcept>

#include "core/log.h"

namespace velmora {

GamePlugin& loadGamePlugin(const QString& assetRoot, const ModuleChoice& module) {
    const QString file = QStringList{assetRoot, "games", GetOnlineVersion(), module.folder, module.file}.join(u'/');
    traceOut("Loading " + file);

    // The id is read from the file without running any of it.
    QPluginLoader loader(file + ".so");
    const bool ours = loader.metaData().value("IID") == VELMORA_GAME_PLUGIN_IID;
    if (auto* plugin = ours ? qobject_cast<GamePlugin*>(loader.instance()) : nullptr) return *plugin;
    throw std::runtime_error((file + " is no game module of this version: " + loader.errorString()).toStdString());
}

}  // namespace velmora
