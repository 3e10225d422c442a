#pragma once

#include "core/player_lists.h"
#include "games/api/module_services.h"
#include "net/saved_login.h"
#include "net/server_list.h"
#include "ui/ui_context.h"
#include "windows/api/session.h"

namespace velmora {

/// What the account windows act on.
struct AccountServices {
    Session& session;
    ServerLink& server;
    ServerList& servers;
    SavedLogin& savedLogin;
    PlayerLists& playerLists;
    Web& web;
    const LaunchParameters& launch;
};

/// Makes the login, registration, password and player list windows known by their ids.
void registerAccountWindows(const UiContext& ui, const AccountServices& services);

}  // namespace velmora
