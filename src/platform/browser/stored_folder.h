#pragma once

#include <QString>
#include <functional>

namespace velmora {

/// Keeps a folder in the browser's storage, so that what the program writes there survives a reload and a closed tab.
/// `ready` comes once the files stored earlier are back, never from inside this call; from then on a change is stored
/// within a second, and at once when the page is hidden. Without storage the folder lasts for the run.
void keepFolder(const QString& folder, std::function<void()> ready);

}  // namespace velmora
