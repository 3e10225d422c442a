/*
 * Registers how the lobby is built, and has an open lobby filter its tables again when the friends
 * list changes.
 */
#include "windows/lobby/lobby_services.h"

#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/lobby/lobby_window.h"

namespace velmora {

void registerLobbyWindow(const UiContext& ui, const LobbyServices& services) {
    ui.windows.registerWindow(window_id::kLobby, [=](const Language& language) {
        return std::make_unique<LobbyWindow>(ui, language, services);
    });
    // The window is looked up at each change, since no lobby may be open then.
    services.playerLists.changed.connect([&windows = ui.windows](PlayerList list) {
        auto* lobby = windows.getWindow<LobbyWindow>(window_id::kLobby);
        if (lobby && list == PlayerList::Friends) lobby->OnFriendsListClose();
    });
}

}  // namespace velmora
