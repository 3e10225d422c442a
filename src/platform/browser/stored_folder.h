#pragma once

#include <QString>
#include <functional>

namespace velmora {

/// Keeps a folder in the browser's storage, so that what the program writes there survives a reload and a closed tab.
/// `ready` comes once the files stored earlier are back, never from inside this call; from then on a change is stored
/// once the task that made it is over (or within a second, whatever made it), and what waits is written before the
/// page is hidden or left. Without storage the folder lasts for the run.
///
/// Other pages of the same site keep the same folder. Each page, as it stores, takes in what the others stored and
/// keeps what it changed itself; a file that two pages changed is merged key by key when it holds one JSON object, and
/// otherwise keeps the last page's. A page that stored tells the others, which then take it in too.
void keepFolder(const QString& folder, std::function<void()> ready);

}  // namespace velmora
