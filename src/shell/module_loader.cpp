/*
 * Joins the asset root, version, folder and file into one path and loads the plugin there; on
 * failure it throws an error with the path and the loader's reason.
 */
#include "shell/module_loader.h"

#include <stdexcept>

#include "core/log.h"
#include "platform/plugin_file.h"

namespace velmora {

GamePlugin& loadGamePlugin(const QString& assetRoot, const ModuleChoice& module) {
    const QString file = QStringList{assetRoot, "games", GetOnlineVersion(), module.folder, module.file}.join(u'/');
    traceOut("Loading " + file);

    QString why;
    if (auto* plugin = loadPlugin<GamePlugin>(file + ".so", VELMORA_GAME_PLUGIN_IID, why)) return *plugin;
    throw std::runtime_error((file + " is no game module of this version: " + why).toStdString());
}

}  // namespace velmora
