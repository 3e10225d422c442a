#pragma once

#include <QString>
#include <functional>

namespace velmora {

/// Has the browser load every drawing below `root`, all at once, and calls `loaded` when all are ready to be drawn,
/// never from inside this call. One that cannot be loaded is then missing, as a damaged file is.
void loadDrawings(const QString& root, std::function<void()> loaded);

}  // namespace velmora
