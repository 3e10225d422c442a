#include "windows/accounts/account_services.h"

#include "ui/windows.h"
#include "windows/accounts/change_pass_window.h"
#include "windows/accounts/ignore_window.h"
#include "windows/accounts/online_game_window.h"
#include "windows/accounts/register_window.h"
#include "windows/api/window_ids.h"

namespace velmora {

void registerAccountWindows(const UiContext& ui, const AccountServices& services) {
    ui.windows.registerWindow<OnlineGameWindow>(window_id::kLogin, services);
    ui.windows.registerWindow<RegisterWindow>(window_id::kRegister, services);
    ui.windows.registerWindow(
        window_id::kChangePassword,
        [=](const Language& language) { return std::make_unique<ChangePassWindow>(ui, language, services.server); },
        {.disableBelow = true});

    for (const PlayerList list : {PlayerList::Ignore, PlayerList::Friends}) {
        ui.windows.registerWindow(list == PlayerList::Ignore ? window_id::kIgnoreList : window_id::kFriendsList,
                                  [=](const Language& language) {
                                      return std::make_unique<IgnoreWindow>(ui, language, services.playerLists, list);
                                  });
    }
}

}  // namespace velmora
