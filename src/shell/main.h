#pragma once

#include "core/player_lists.h"
#include "platform/sounds.h"
#include "shell/advertisements.h"
#include "shell/live_options.h"
#include "shell/lobby_messages.h"
#include "shell/main_loop.h"
#include "shell/online_session.h"
#include "shell/seat_figures.h"
#include "shell/shortcuts.h"
#include "shell/table_hosting.h"
#include "shell/table_messages.h"
#include "shell/table_screen.h"
#include "ui/ui_kit.h"

namespace velmora {

/// The client. It makes its parts, wires them together and opens the first window; the work is all theirs.
///
/// The parts are public for the program's entry point and for tests. None of them knows this class.
class Main {
public:
    /// Throws if the installation has no language table.
    Main(Configuration configuration, const Backends& backends);
    ~Main();

    const Configuration configuration;
    const Backends backends;
    const Affiliate affiliate{configuration.launch};
    PlayerLists playerLists{backends.profile};
    /// The game that the launch asks the lobby for; the first lobby takes it.
    QString askedGame{configuration.launch.onlinegame};
    CustomImages customImages;
    Assets assets{configuration.assetRoot};
    Sounds sounds{backends.audio, assets, backends.profile};
    LanguageChoice languages{configuration, backends.profile};

    UiKit kit{configuration.build.platform, configuration.stageSize, backends.clock, assets, languages.current()};
    UiContext ui = kit.context;
    StageView view{kit.stage};
    const std::unique_ptr<DebugConsole> console;

    CurrentGame game;
    SocketConnector connector{backends.transport};
    ServerChannel server{connector, game};
    Ping ping{connector, backends.clock};
    ServerList servers{backends.profile, configuration.deployment, configuration.build};
    Secrets secrets{backends.keyStore, backends.profile};
    SavedLogin savedLogin{backends.profile, secrets, configuration.launch};

    Marquee marquee{ui, configuration, backends.profile};
    Cursors cursors{ui, *view.viewport()};
    TableScreen screen{game, marquee, cursors};
    Backdrop backdrop{ui, affiliate};
    Menus menus{ui, game, configuration.build, backends.profile};
    OptionBar optionBar;
    SeatFigures figures{ui, backdrop, game, affiliate, backends.profile, backends.random};

    MainLoop loop{backends.clock, backends.profile, game, server, marquee, ping};
    LiveOptions liveOptions{game, loop};
    TableStart tableStart{ui, game, server, optionBar};
    GameHost host;
    OnlineSession session{ui, configuration, backends, {connector, server, servers, savedLogin, ping, host, menus}};
    Advertisements advertisements{ui, configuration, backends, {game, server, session, backdrop, cursors, view}};

    ChatApp chat{ui,
                 {server, session, backends.web, cursors, [this] { return game.table(); },
                  [this] { return game.running() && game.IsGameOnline(); }}};
    ChatMessages chatMessages{ui, {server, game, chat, playerLists, sounds}};
    LobbyMessages lobbyMessages{ui, server, customImages};
    TableMessages tableMessages{ui, {server, game, host, optionBar, customImages}};
    TableHosting hosting{ui, {server, game, host, tableStart, optionBar, chat, chatMessages, session, secrets, sounds}};

    SceneInput input{ui, {game, backdrop, server, menus, optionBar, cursors, chat}};
    MenuCommands commands{ui, backends, {game, host, menus, input, chat, languages, backdrop}};
    Shortcuts shortcuts{ui, {commands, menus, chat, server, console.get()}};

    /// Says goodbye to the server, leaves the game and falls silent: what is left of the program does no more. Exit
    /// ends so, and so does a page that the user leaves. A page may go on showing it after the user has exited.
    void end();

private:
    ModuleServices servicesFor(ModuleHost& moduleHost);
    void connectInput();
    void connectParts();
    void connectChat();
    void registerWindows();

    /// Opens the window, or starts the game, that the launch parameters ask for. A game or a language that is not
    /// here is said so, over the game menu.
    void checkFlashVars();
    void sayNotAvailable(const QString& key, const QString& placeholder, const QString& asked);
};

}  // namespace velmora
