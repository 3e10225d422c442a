#pragma once

#include "ui/window_basic.h"
#include "windows/lobby/player_panel.h"
#include "windows/lobby/room_list.h"
#include "windows/lobby/table_list.h"
#include "windows/lobby/table_options.h"

namespace velmora {

/// Where a logged-in user picks a game, a room and a table. Closing it logs him out.
class LobbyWindow final : public WindowBasic {
public:
    LobbyWindow(const UiContext& ui, const Language& language, const LobbyServices& services);

    // What the server tells
    void setNewRoom(const LobbyRoom& room);
    void refreshRoom(const LobbyRoom& room) { rooms_.refresh(room); }
    void setNewGame(const LobbyTable& table);
    void refreshGame(const LobbyTable& table);
    void deleteGame(const QString& owner);
    void SetTableDescription(const QString& description);
    void SetPlayerInfo(const LobbyProfile& profile) { players_.SetPlayerInfo(profile); }
    void SetTournamentParameters(const QString& title, bool open);
    void setMyRating(const QString& rating);
    void setOnlinePlayers(const QString& count);
    void numberRegistrations(const QString& count);
    void addLogMessage(const QString& line);

    /// The friends list has been edited.
    void OnFriendsListClose() { tables_.ExequteFilter(); }

private:
    void onOpened() override;
    void onKill() override;

    // The content
    void addRoomBar();
    void addTableButtons();
    void addOwnPanel();
    void addServerPanel();
    void addFooter();
    void connectLists();
    void makeLink(PictureWidget& picture, std::function<void()> action);
    QString startTitle() const;

    // Game, room and server
    void changeGameHandler(const QString& title);
    void selectRoomRow(const QString& room);
    void SendGameListen();
    void showStakes();
    void tourIconDown();
    void OnChangeServer(const QString& server);

    // Going to a table
    bool roomIsOpen() const;
    bool mayEnter(const LobbyTable& table) const;
    bool mayJoin() const;
    void checkButtons();
    void OnGameCreate();
    void doubleClickOnGame();
    void enterSelectedTable(TableRole role);
    bool passwordAccepted();
    bool gameAccepted();
    void goToTable(TableRole role, const QString& owner = {});

    LobbyServices services_;
    QString game_;  ///< The chosen title.
    QString selectedRoomName_;
    int p1_rating_ = 0;               ///< The user's own rating.
    bool enable_tournament_ = false;  ///< Whether the tournament room takes players.

    RoomList rooms_;
    TableList tables_;
    TableOptions options_;
    PlayerPanel players_;

    Label* roomLabel_ = nullptr;
    ComboBox* stakes_ = nullptr;
    Label* description_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    PushButton* create_ = nullptr;
    PushButton* join_ = nullptr;
    PushButton* watch_ = nullptr;
    Label* rating_ = nullptr;
    Label* onlinePlayers_ = nullptr;
    Label* registrations_ = nullptr;
};

}  // namespace velmora
