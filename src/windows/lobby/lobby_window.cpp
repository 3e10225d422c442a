/*
 * Runs the lobby: the user's choices go out as messages, and what the server tells comes in
 * through the public setters, which update the lists and, where it matters, the buttons. The game
 * and the room are shared state that requests, stakes and button rules read, so they are set
 * before any of these run. A room's tables are asked for once the room is listed or picked. Each
 * way to a table ends in goToTable, after the checks of the password and the game have passed.
 */
#include "windows/lobby/lobby_window.h"

#include <QScrollBar>

#include "core/text.h"
#include "core/user_pages.h"
#include "protocol/message.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/lobby/lobby_games.h"
#include "windows/start/start_services.h"

namespace velmora {

using protocol::message;

namespace {

const QString kLastPlayedRoom = "lastPlayedRoom";

// The default is written to the profile before it is read back, so the key is filled from the
// first lobby on.
QString rememberedRoom(ProfileStore& profile) {
    if (profile.GetProfileString(kLastPlayedRoom).isEmpty()) {
        profile.WriteProfileString(kLastPlayedRoom, "General Room");
    }
    return profile.GetProfileString(kLastPlayedRoom);
}

}  // namespace

void LobbyWindow::onOpened() {
    // Comes first because showStakes and checkButtons depend on the room. The tables are not asked
    // for here: that waits until setNewRoom brings this room.
    selectedRoomName_ = rememberedRoom(services_.profile);
    showStakes();
    checkButtons();
    services_.server.SendGame(message("E|", game_));
}

void LobbyWindow::onKill() {
    services_.session.disconnectToServ();
    WindowBasic::onKill();
}

void LobbyWindow::connectLists() {
    rooms_.onPressed = [this](const QString& room) { selectRoomRow(room); };
    rooms_.onDoublePress = [this] {
        // A double press on a room does nothing while the game is not ready, whereas the Create
        // button leads to the install prompt.
        if (isGameReady(game_, services_.build.test)) OnGameCreate();
    };

    tables_.onSelected = [this] {
        // Clears the previous table's description and players at once, so that they don't stand
        // beside the new selection until the server has answered.
        SetTableDescription({});
        if (const LobbyTable* table = tables_.selected()) services_.server.SendGame(message("U|", table->name_));
    };
    tables_.onReviewed = [this] { checkButtons(); };
    tables_.onDoublePress = [this] { doubleClickOnGame(); };

    makeLink(tables_.friendsIcon(), [&windows = ui().windows] {
        // Pressing the icon again while the friends list is open must not make a second one.
        if (!windows.getWindow(window_id::kFriendsList)) windows.CreateWindow(window_id::kFriendsList);
    });
}

// What the server tells

void LobbyWindow::setNewRoom(const LobbyRoom& room) {
    rooms_.add(room);
    // The selected room may be listed only now, after the lobby has opened or the game has
    // changed, so this is where its tables are first asked for.
    if (room.Room == selectedRoomName_) SendGameListen();
    if (room.Room == kTournamentRoom) services_.profile.WriteProfileString("tournament_name", room.Description);
}

// The table that the user is on his way to is joined at once, and so not listed.
void LobbyWindow::setNewGame(const LobbyTable& table) {
    const bool awaited = !services_.auto_connect.isEmpty() && table.name_ == services_.auto_connect;
    if (!tables_.add(table, !awaited) || !awaited) return;
    // Cleared before the join, so that a later listing of the same owner does not pull the user in
    // again, even if the join below is refused.
    services_.auto_connect.clear();
    tables_.select(table.name_);
    enterSelectedTable(TableRole::Join);
}

void LobbyWindow::refreshGame(const LobbyTable& table) {
    tables_.refresh(table);
    if (!tables_.isSelected(table.name_)) return;
    services_.server.SendGame(message("U", table.name_));
    // The seats, the password or the watcher flag may have changed, and the buttons depend on all
    // three.
    checkButtons();
}

void LobbyWindow::deleteGame(const QString& owner) {
    // Has to be asked while the table is still in the list.
    const bool wasSelected = tables_.isSelected(owner);
    tables_.remove(owner);
    if (!wasSelected) return;
    SetTableDescription({});
    checkButtons();
}

// A description may come when the user has already let go of its table.
void LobbyWindow::SetTableDescription(const QString& description) {
    if (description.isEmpty() || !tables_.selected()) {
        description_->clear();
        players_.HidePlayerInfo();
    } else {
        description_->setText(description);
        players_.showPlayers(playersOfDescription(description));
    }
}

void LobbyWindow::SetTournamentParameters(const QString& title, bool open) {
    changeTitle(translateTournamentTitle(title, *language()));
    enable_tournament_ = open;
    // The Create and Join buttons follow enable_tournament_ while the tournament room is selected.
    checkButtons();
}

void LobbyWindow::setMyRating(const QString& rating) {
    // In poker the figure is an amount of money and is only shown; p1_rating_, which goToTable
    // passes on, is set by the other games alone.
    if (game_ == kPokerTitle) return rating_->setText(text("Fun Money") + u':' + rating);
    rating_->setText(text("Rating") + ": " + rating);
    p1_rating_ = text::atoi(rating);
}

void LobbyWindow::setOnlinePlayers(const QString& count) {
    onlinePlayers_->setText(text("Online Players") + ": " + count);
}

void LobbyWindow::numberRegistrations(const QString& count) {
    registrations_->setText(text("Registrations") + ": " + count);
}

void LobbyWindow::addLogMessage(const QString& line) {
    log_->appendPlainText(text::stamped(ui().clock.localTime().time(), line));
    log_->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
}

// Game, room and server

void LobbyWindow::changeGameHandler(const QString& title) {
    // The exchange stores the new title and compares the old one in one step, so picking the
    // current game again clears nothing and sends nothing.
    if (std::exchange(game_, title) == title) return;
    services_.profile.WriteProfileString(kLastPlayedGame, title);
    // Rooms and tables belong to the old game. The room's name is kept, so the tables of the room
    // with that name are asked for when the new game lists it.
    rooms_.clear();
    tables_.clear();
    SetTableDescription({});
    services_.server.SendGame(message("E|", title));

    showStakes();
    checkButtons();
    watch_->setEnabled(true);
}

void LobbyWindow::selectRoomRow(const QString& room) {
    // The new name must be stored before the calls below, which read selectedRoomName_. Pressing
    // the selected room again ends here and keeps its tables.
    if (std::exchange(selectedRoomName_, room) == room) return;
    services_.profile.WriteProfileString(kLastPlayedRoom, room);
    tables_.clear();
    SetTableDescription({});
    SendGameListen();

    changeTitle(startTitle());
    showStakes();
    checkButtons();
}

// The server answers with the room's tables, and keeps them up to date from then on.
void LobbyWindow::SendGameListen() {
    services_.server.SendGame(message("V|", game_, selectedRoomName_));
    roomLabel_->setText(text("Room") + ": " + text(selectedRoomName_));
    rooms_.highlight(selectedRoomName_);
}

void LobbyWindow::showStakes() {
    tables_.showStakes(game_ == kPokerTitle);
    stakes_->setVisible(game_ == kPokerTitle);
    // The list is rebuilt at each change of game or room: "2/2", "6/6" and "10/10", or just the
    // last two in the tournament room. It is filled for other games too, but hidden.
    stakes_->clear();
    if (selectedRoomName_ != kTournamentRoom) stakes_->addItem("2/2");
    stakes_->addItems({"6/6", "10/10"});
}

void LobbyWindow::tourIconDown() {
    // Outside the tournament room, or while that room has no known description, the icon opens the
    // general tournaments page instead.
    const auto tournament = selectedRoomName_ == kTournamentRoom ? rooms_.descriptionOf(kTournamentRoom) : std::nullopt;
    services_.web.openPage(tournament ? tournamentPageAddress(*language(), *tournament, game_)
                                      : text("tournaments_online"));
}

void LobbyWindow::OnChangeServer(const QString& server) {
    dismiss();
    services_.session.changeServer(server);
}

// Going to a table

bool LobbyWindow::roomIsOpen() const {
    return selectedRoomName_ != kTournamentRoom || enable_tournament_;
}

bool LobbyWindow::mayEnter(const LobbyTable& table) const {
    // Asks only that some password has been typed, not that it is the right one.
    return !table.hasPassword() || !options_.password().isEmpty();
}

bool LobbyWindow::mayJoin() const {
    const LobbyTable* table = tables_.selected();
    // The null check must stay in front, as nothing may be selected.
    return table && !table->isFull() && roomIsOpen() && mayEnter(*table);
}

void LobbyWindow::checkButtons() {
    const LobbyTable* table = tables_.selected();
    const bool watchable = table && table->allowsWatchers();
    create_->setEnabled(roomIsOpen());
    join_->setEnabled(mayJoin());
    // Being full does not matter to watchers, so isFull is not asked here as it is in mayJoin.
    watch_->setEnabled(watchable && mayEnter(*table));
    // Only ever switches the option on; a table without watchers leaves it as it was.
    if (watchable) options_.changeWatcherState(true);
}

void LobbyWindow::OnGameCreate() {
    // The order decides what the user sees: a message about the password first, then nothing at
    // all for a closed room, then the install prompt.
    if (!passwordAccepted() || !roomIsOpen() || !gameAccepted()) return;
    services_.secrets.write(Secret::TablePassword, options_.password());
    goToTable(TableRole::Create);
}

void LobbyWindow::doubleClickOnGame() {
    // Serves the Join button as well. When the game is refused, the prompt has been shown here and
    // enterSelectedTable is not reached, so it appears once.
    if (mayJoin() && gameAccepted()) enterSelectedTable(TableRole::Join);
}

void LobbyWindow::enterSelectedTable(TableRole role) {
    if (!passwordAccepted() || !gameAccepted()) return;
    const LobbyTable* table = tables_.selected();
    if (!table) return ui().windows.MessageBox("Please select a game");

    // Someone who joins takes over the table's own watcher setting, which goToTable reads back
    // from options_.
    if (role == TableRole::Join) options_.changeWatcherState(table->allowsWatchers());
    // A password left over from another table must not go along to an open one.
    if (table->close_game_ == u"0") options_.clearPassword();
    goToTable(role, table->name_);
}

bool LobbyWindow::passwordAccepted() {
    if (text::CheckSymbols(options_.password())) return true;
    // The field is emptied before the buttons are checked, because mayEnter depends on whether a
    // password is there.
    options_.clearPassword();
    checkButtons();
    ui().windows.MessageBox("Unacceptable characters in the password");
    return false;
}

bool LobbyWindow::gameAccepted() {
    if (findTitle(game_) && isGameReady(game_, services_.build.test)) return true;
    showInstallPrompt(ui(), services_.web, game_);
    return false;
}

void LobbyWindow::goToTable(TableRole role, const QString& owner) {
    players_.HidePlayerInfo();
    // findTitle is dereferenced unchecked: callers must have passed gameAccepted, which makes sure
    // that the title is found.
    services_.games.InitOnlineGame({.game = *findTitle(game_),
                                    .role = role,
                                    .owner = owner,
                                    .password = options_.password(),
                                    .watchersAllowed = options_.watchersAllowed(),
                                    .room = selectedRoomName_,
                                    .ownName = services_.session.usersUsername(),
                                    .ownRating = p1_rating_});
}

}  // namespace velmora
