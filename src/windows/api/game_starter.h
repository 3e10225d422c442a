#pragma once

#include <QString>
#include <optional>

#include "core/game_catalogue.h"

namespace velmora {

/// The profile key of the title that was last chosen for online play; the lobby opens on it.
inline const QString kLastPlayedGame = "lastPlayedGameData";

/// The name of the lobby room whose tables belong to a tournament.
inline const QString kTournamentRoom = "Tournaments";

enum class TableRole { Create, Join, Watch };

/// The table that the user picked in the lobby, and what the lobby knew at that moment.
struct TableRequest {
    GameTitle game;
    TableRole role = TableRole::Create;
    QString owner;     ///< Of the table to join or watch.
    QString password;  ///< As typed.
    bool watchersAllowed = false;
    QString room;
    QString ownName;
    int ownRating = 0;
};

/// How a window starts a game. Both calls return at once; the module is loaded afterwards.
class GameStarter {
public:
    virtual ~GameStarter() = default;

    /// A game against the computer.
    virtual void loadGame(const QString& code, std::optional<int> variant) = 0;

    /// Hides the lobby and goes to a table. The lobby is closed when the game has loaded, and shown again if it cannot.
    virtual void InitOnlineGame(const TableRequest& request) = 0;
};

}  // namespace velmora
