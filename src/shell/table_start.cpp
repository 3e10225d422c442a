/*
 * Carries a table request through to play. begin() stores the request, sets the option bar, lets
 * the role's method fill the module's table and send the request to the server, and then dismisses
 * the lobby. For a created table, StartOnlineGame follows once the seats are chosen, and reads the
 * same stored request. Two-seat games take a shorter path in most steps, because the opponent's
 * seat is known beforehand.
 */
#include "shell/table_start.h"

#include "core/text.h"
#include "protocol/message.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"

namespace velmora {

using protocol::message;

namespace {

constexpr Seat kOpponent{2};

}  // namespace

// The module must be loaded before this is called, as it is used without a null check. The request
// is stored first because the role methods and isTwoSeats() read it from request_.
void TableStart::begin(const TableRequest& request) {
    request_ = request;
    optionBar_.setRoom(request.room);
    optionBar_.setLocked(!request.password.isEmpty());
    optionBar_.setWatchersAllowed(request.watchersAllowed || request.role == TableRole::Watch);

    GameModule& module = *game_.module();
    module.table().rating[kOwnSeat] = request.ownRating;
    switch (request.role) {
        case TableRole::Create: create(module); break;
        case TableRole::Join: join(module); break;
        case TableRole::Watch: watch(module); break;
    }
    if (WindowBasic* lobby = ui_.windows.getWindow(window_id::kLobby)) lobby->dismiss();
}

void TableStart::create(GameModule& module) {
    TableState& table = module.table();
    if (isTwoSeats()) module.Init();
    table.Players = game_.info()->seats;
    table.OP = true;
    server_.SendGame(message("B|", request_.game.title, passwordField(), request_.watchersAllowed));
    tableCreated(table.Players);
    if (isTwoSeats()) {
        table.Name[kOwnSeat] = request_.ownName;
        table.Name[kOpponent] = computerName(kOpponent);
    }
}

void TableStart::join(GameModule& module) {
    TableState& table = module.table();
    const bool twoSeats = isTwoSeats();
    if (twoSeats) module.Init();
    table.Name[kOwnSeat] = request_.ownName;
    if (twoSeats) {
        table.Name[kOpponent] = table.last_Name[kOpponent] = request_.owner;
        // Both names are known here, so both ratings are asked for before the seat itself. A
        // larger game asks only for the user's own, after InitOP.
        for (const Seat seat : allSeats(2)) GetPlayerRating(seat);
    }
    server_.SendGame(message("O", request_.owner, passwordField()));
    module.InitOP(false);
    if (!twoSeats) GetPlayerRating(kOwnSeat);
}

// A watcher looks over the table host's shoulder. A two-seat game learns whose that is from the watch state.
void TableStart::watch(GameModule& module) {
    TableState& table = module.table();
    const bool twoSeats = isTwoSeats();
    if (request_.game.id == u"Tabla") module.Init();
    table.Name[kOwnSeat] = twoSeats ? request_.ownName : request_.owner;
    server_.SendGame(message("P", request_.owner, passwordField()));
    table.watch = true;
    module.InitOP(false);
    if (!twoSeats) GetPlayerRating(kOwnSeat);
}

void TableStart::StartOnlineGame(const PerSeat<QString>& humans) {
    GameModule* module = game_.running();
    // With no game running, nothing is sent and the table is left alone.
    if (!module) return;
    TableState& table = module->table();

    server_.SendGame("F");
    table.Name[kOwnSeat] = request_.ownName;
    for (const Seat seat : otherSeats(table.Players)) {
        table.POP[seat] = !humans[seat].isEmpty();
        table.Name[seat] = table.POP[seat] ? humans[seat] : computerName(seat);
        if (!table.POP[seat]) continue;
        table.last_Name[seat] = humans[seat];
        // The server gets "F", then one "C|" for each human, then "G". With four seats and one
        // human among the other three, that is F, one C| and G, and two seats get computer names.
        // A two-seat game sends "F" alone.
        if (!isTwoSeats()) server_.SendGame(message("C|", seat, humans[seat]));
    }
    if (!isTwoSeats()) server_.SendGame("G");

    // The names must be filled in by now, so that the module starts and deals with the final
    // seats.
    module->InitOP(true);
    module->sendFirstDeal();
    game_.seatsChanged();
}

void TableStart::GetPlayerRating(Seat seat) {
    if (!game_.module()) return;
    TableState& table = game_.module()->table();

    // A human's rating is only requested here and arrives later as a message. An empty name is
    // handled like a computer's.
    if (const QString& name = table.Name[seat]; !name.isEmpty() && !IsComputerName(name)) {
        server_.SendGame(message("Z", name));
        server_.SendGame(message("*|B|", name));
        return;
    }
    // A game without a standard computer rating leaves the seat's rating as it was.
    if (const GameInfo* game = game_.info()) table.rating[seat] = game->computerRating.value_or(table.rating[seat]);
    if (table.init_components) game_.module()->DrawRating(seat);
    table.uversion[seat] = text::atoi(GetOnlineVersion());
}

bool TableStart::isTwoSeats() const {
    // The result is used unchecked, so the stored request must name a game that findGame knows.
    return findGame(request_.game.id)->seats == 2;
}

QString TableStart::passwordField() const {
    return protocol::orNone(protocol::toField(request_.password));
}

}  // namespace velmora
