#pragma once

#include "core/custom_images.h"
#include "games/api/module_services.h"
#include "net/secrets.h"
#include "net/server_list.h"
#include "windows/api/game_starter.h"
#include "windows/api/hand_cursor.h"
#include "windows/api/session.h"

namespace velmora {

/// What the lobby acts on. All of it outlives the window.
struct LobbyServices {
    Session& session;
    ServerLink& server;
    GameStarter& games;
    const ServerList& servers;
    Secrets& secrets;
    PlayerLists& playerLists;
    ProfileStore& profile;
    Web& web;
    HandCursor& cursor;
    const CustomImages& images;
    const BuildSwitches& build;
    const LaunchParameters& launch;
    QString& auto_connect;          ///< The owner of a table to join as soon as it is listed.
    QString& askedGame;             ///< The game that the launch asks for, until a lobby has opened on it.
    const QString& lobby_password;  ///< The table password that was typed last.
};

/// Makes the lobby known by its id.
void registerLobbyWindow(const UiContext& ui, const LobbyServices& services);

}  // namespace velmora
