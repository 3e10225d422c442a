#pragma once

#include <QString>

namespace velmora {

/// Has the browser load every drawing below `root` in the background, in its idle time, so that most are in before
/// they are first wanted. One that is wanted first is loaded at once.
void loadDrawingsInBackground(const QString& root);

}  // namespace velmora
