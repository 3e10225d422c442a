/*
 * Leads a created table from its empty seats to its start. The tableCreated signal opens the seat
 * window, an 'F' message from the server offers a user to it, and its start callback shows the
 * chat bar and hands the chosen names to TableStart. The password window is only registered here,
 * with a builder whose callback locks the table.
 */
#include "shell/table_hosting.h"

#include "core/log.h"
#include "protocol/message.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/lobby/new_table_pass_window.h"
#include "windows/lobby/select_players_window.h"

namespace velmora {

TableHosting::TableHosting(const UiContext& ui, const Parts& parts) : ui_(ui), parts_(parts) {
    // The handlers hold this object's address, so it must outlive whatever can still call them.
    parts.tableStart.tableCreated.connect([this](int seats) { openSeatWindow(seats); });
    parts.server.plain.on('F', protocol::nameField, [this](const QString& user) { joinRequested(user); });

    const auto build = [this](const Language& language) {
        return std::make_unique<NewTablePassWindow>(ui_, language, parts_.secrets,
                                                    [this](const QString& password) { lockTable(password); });
    };
    ui.windows.registerWindow(window_id::kTablePassword, build, {.disableBelow = true});
}

// The window is the module's, and so goes when the table does.
void TableHosting::openSeatWindow(int seats) {
    SelectPlayersWindow::Table table{.Players = seats,
                                     .host = parts_.session.usersUsername(),
                                     .start = [this](const PerSeat<QString>& humans) { start(humans); },
                                     .abandon = [this] { parts_.host.GoToLobby(); }};
    // module() is used without a null check: the signal comes from TableStart::create, which works
    // on the loaded module.
    ui_.windows.open(
        std::make_unique<SelectPlayersWindow>(ui_, ui_.windows.language(), parts_.sounds, std::move(table)),
        window_id::kSeats, {.owner = parts_.game.module()->life.watch()});
}

// A request that has crossed the start needs no answer: the server tells whoever was left without a seat.
void TableHosting::joinRequested(const QString& user) {
    traceOut(user + " asks for a seat at the table");
    if (parts_.chatMessages.refuseIfIgnored(user)) return;
    if (auto* seats = ui_.windows.getWindow<SelectPlayersWindow>(window_id::kSeats)) seats->ConnectPlayer(user);
}

void TableHosting::start(const PerSeat<QString>& humans) {
    parts_.chat.ShowChatBar(true);
    parts_.tableStart.StartOnlineGame(humans);
}

void TableHosting::lockTable(const QString& password) {
    // The bar shows the lock without waiting for an answer. A later 'H' flag of 0 or 1 from the
    // server sets it anew in TableMessages.
    parts_.optionBar.setLocked(true);
    parts_.server.SendGame(protocol::message("*|I|", password));
}

}  // namespace velmora
