#pragma once

#include "core/game_catalogue.h"
#include "games/api/game_module.h"

namespace velmora {

/// The plugin of a module, from the installation and nowhere else. Its library stays loaded for good, since objects
/// that it made may be deleted at any later time. Throws if there is no such plugin, or if it was built for another
/// version of the shell.
GamePlugin& loadGamePlugin(const QString& assetRoot, const ModuleChoice& module);

}  // namespace velmora
