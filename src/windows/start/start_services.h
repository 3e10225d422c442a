#pragma once

#include "core/build_switches.h"
#include "core/launch_parameters.h"
#include "core/profile_store.h"
#include "platform/hosting_page.h"
#include "platform/web.h"
#include "ui/ui_context.h"
#include "windows/api/game_starter.h"

namespace velmora {

/// What the game menu and the start windows act on.
struct StartServices {
    GameStarter& games;
    ProfileStore& profile;
    Web& web;
    HostingPage& hostingPage;
    const BuildSwitches& build;
    const Affiliate& affiliate;
};

/// Makes the game menu, and the start window of each of its games, known by their ids.
void registerStartWindows(const UiContext& ui, const StartServices& services);

/// Offers the download of a game that this program cannot play.
void showInstallPrompt(const UiContext& ui, Web& web, const QString& title, const QString& openAfterClose = {});

}  // namespace velmora
