#pragma once

#include "shell/current_game.h"
#include "shell/option_bar.h"
#include "windows/api/game_starter.h"

namespace velmora {

/// Brings a loaded module to an online table: creates, joins or watches it, and seats the players when its host
/// says so.
class TableStart {
public:
    TableStart(const UiContext& ui, CurrentGame& game, ServerLink& server, OptionBar& optionBar)
        : ui_(ui), game_(game), server_(server), optionBar_(optionBar) {}

    /// Sends the request for the table, and closes the lobby.
    void begin(const TableRequest& request);

    /// The table host has pressed Start. `humans` has the name chosen for each seat, empty for a computer seat.
    void StartOnlineGame(const PerSeat<QString>& humans);

    /// Asks the server for a seat's rating and profile; a computer seat gets the game's standard rating at once.
    void GetPlayerRating(Seat seat);

    /// The table password as it was typed for the last table, which the lobby offers again.
    const QString& lobby_password() const { return request_.password; }

    /// This client has created a table with that many seats, and waits for players.
    Signal<int> tableCreated;

private:
    void create(GameModule& module);
    void join(GameModule& module);
    void watch(GameModule& module);
    bool isTwoSeats() const;
    QString passwordField() const;

    UiContext ui_;
    CurrentGame& game_;
    ServerLink& server_;
    OptionBar& optionBar_;
    TableRequest request_;
};

}  // namespace velmora
