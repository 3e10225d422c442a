#pragma once

#include <QString>

#include "core/build_switches.h"
#include "core/launch_parameters.h"
#include "core/player_lists.h"
#include "core/preferences.h"
#include "core/random.h"
#include "games/api/cursor.h"
#include "platform/sounds.h"
#include "platform/web.h"
#include "protocol/receive_buffer.h"
#include "ui/ui_context.h"

namespace velmora {

/// The shell, as the one who loads a module and ends it. Once a module has been unloaded, it is no longer heard here.
class ModuleHost {
public:
    virtual ~ModuleHost() = default;

    /// The module has its assets; the shell now starts the table. Not from inside InitWindowPointer.
    virtual void GameLoadComplete() = 0;

    /// The module cannot start. The shell unloads it, tells the user and lets him go on.
    virtual void gameLoadFailed(const QString& reason) = 0;

    // The ways to leave. The module is ended at once and deleted later, so the call that is running may finish.
    virtual void GoToLobby() = 0;
    virtual void AutoSitOut() = 0;  ///< After too many move timeouts.
    virtual void OnNewGame() = 0;   ///< The user declines another match.
    virtual void unloadGame() = 0;

    /// Leaves for the lobby, which then joins the table of `owner` at once.
    virtual void rejoinAsPlayer(const QString& owner) = 0;

    /// The table is over but stays on screen: no more ticks or input, while server messages still arrive.
    virtual void tableClosed() = 0;

    /// If the table host's seat window is still open, takes the user out of it and answers true.
    virtual bool DisconnectPlayer(const QString& name) = 0;

    /// Asks the server for a seat's rating and profile; a computer seat gets the game's standard rating at once.
    virtual void GetPlayerRating(Seat seat) = 0;

    /// A seat has changed hands: draws the figures around the table anew.
    virtual void InvalidateStolove() = 0;

    /// Whether the table stands in the tournament room.
    virtual bool inTournament() const = 0;

    /// The module has turned the other hands face down again: the menu item "Open Cards" loses its tick.
    virtual void openCardsEnded() = 0;

    /// A deal starts, which is when an advertisement may be shown.
    virtual void checkAdvSettings() = 0;
};

/// The connection to the game server. What is sent while there is none is dropped.
class ServerLink {
public:
    virtual ~ServerLink() = default;

    /// Sends one message; the closing "|" is added.
    virtual void SendGame(const QString& message) = 0;

    /// Sends a line to the server's log, unless it is empty.
    virtual void SendErrorToLog(const QString& text) = 0;

    /// What has arrived and is not parsed yet.
    virtual protocol::ReceiveBuffer& received() = 0;
};

/// The timers of the main loop by which a module paces itself.
class GameTimers {
public:
    virtual ~GameTimers() = default;

    /// Gives a timer a period and starts it, if it is stopped. While the user only watches, the period is 200 ms.
    virtual void SetTimer(GameTimer timer, Millis period) = 0;
    virtual void KillTimer(GameTimer timer) = 0;

    /// From the fast tick, when it found nothing to do: nor will it, until the module is next entered. Until then the
    /// tick comes seldom, which spares the processor while a table waits for the user.
    virtual void restFrames() = 0;
    /// The module is entered: the fast tick comes once a frame again.
    virtual void wakeFrames() = 0;
};

/// The chat bar of an online table.
class TableChat {
public:
    virtual ~TableChat() = default;

    virtual void AddMessage(const QString& text) = 0;
    virtual void ShowChatBar(bool show) = 0;

    /// How much of the stage's lower edge the bar covers now; 0 while it is hidden.
    virtual qreal coveredHeight() const = 0;
    /// Somebody watches the table now.
    virtual bool watched() const = 0;
};

/// What surrounds the table.
class Screen {
public:
    virtual ~Screen() = default;

    /// Sets the text of the title bar; the marquee runs on.
    virtual void SetTitle(const QString& title) = 0;
    virtual void ChangeCursor(Cursor cursor) = 0;
};

/// All that a module may use of the program around it. Everything here outlives the module.
struct ModuleServices {
    ModuleHost& host;
    ServerLink& server;
    GameTimers& timers;
    TableChat& chat;
    Screen& screen;
    const UiContext& ui;  ///< The stage, the clock, the assets and the windows.
    Sounds& sounds;
    Web& web;
    ProfileStore& profile;
    PlayerLists& playerLists;
    Random& random;
    const BuildSwitches& build;
    const Affiliate& affiliate;
};

}  // namespace velmora
