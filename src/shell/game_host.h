#pragma once

#include <functional>
#include <memory>

#include "shell/backdrop.h"
#include "shell/current_game.h"
#include "shell/table_start.h"
#include "windows/api/game_starter.h"

namespace velmora {

/// Loads one game module at a time, starts it and ends it.
class GameHost final : public GameStarter {
public:
    /// Gives the services of a new module, around the host that is that module's alone.
    using ServicesFor = std::function<ModuleServices(ModuleHost& host)>;

    GameHost(const UiContext& ui, Backdrop& backdrop, CurrentGame& game, TableStart& tableStart, ServerLink& server,
             ServicesFor servicesFor);
    ~GameHost() override;

    void loadGame(const QString& code, std::optional<int> variant) override;
    void InitOnlineGame(const TableRequest& request) override;

    /// Ends the module, or the load that is under way.
    void unloadGame();

    /// Leaves the table; the server answers with a new lobby.
    void GoToLobby();

    /// The server has answered a leave with a lobby, or the connection that owed the answer is gone.
    void leaveAnswered() { leaving_ = false; }

    /// Leaves what is being played: online for the lobby, offline for the game menu.
    void OnNewGame();

    /// Whether a game has been asked for and has not started yet.
    bool isLoading() const { return loading_; }

    /// Whether a game is loaded, or being loaded.
    bool hasGame() const { return loaded_ || loading_; }

    /// Whether the game that is loaded, or being loaded, is an online one.
    bool isOnline() const { return request_.has_value(); }

    /// The owner of the table that the next lobby joins at once; empty for none.
    QString auto_connect;

    /// The user has left a table by GoToLobby.
    Signal<> leftForLobby;

private:
    class Port;
    struct Loaded;

    void load(const QString& code, std::optional<int> variant, std::optional<TableRequest> request);
    void onGameLoaded(const QString& code, std::optional<int> variant);
    void GameLoadComplete();
    void gameLoadFailed(const QString& reason);
    void AutoSitOut();
    void tableClosed();
    bool DisconnectPlayer(const QString& name);

    UiContext ui_;
    Backdrop& backdrop_;
    CurrentGame& game_;
    TableStart& tableStart_;
    ServerLink& server_;
    ServicesFor servicesFor_;

    std::optional<TableRequest> request_;
    bool loading_ = false;
    /// A leave has gone to the server and its lobby has not come yet. Until then the user is at no table, and a second
    /// leave, as after the refusal of a table that he has just left, would only bring a second lobby: one that could
    /// come over the next table that he goes to from the first.
    bool leaving_ = false;
    Lifetime pendingLoad_;
    std::unique_ptr<Loaded> loaded_;
};

}  // namespace velmora
