/*
 * Connects the shell to a game's own rules: timers, pointer events, server letters and option
 * changes come in here and go on to the game's hooks or to shared helpers such as the countdown,
 * the wire and the decorations. `InitWindowPointer` fills in the language and the seating and
 * begins to load the pictures; `InitSP` or `InitOP` then starts the table. Until it has started,
 * ticks and pointer events do not reach the game. Handlers change the state, and `settle` brings
 * the screen into line with it and clears `stale_`.
 */
#include "games/table/main_games.h"

#include <algorithm>
#include <stdexcept>

#include "core/game_catalogue.h"
#include "core/string_convert.h"
#include "games/table/match_history.h"

namespace velmora {
namespace {

Seating emptyTable(const TableSetup& setup, const ProfileStore& profile) {
    Seating seats;
    seats.Players = static_cast<int>(setup.seats.size());
    seats.pls = loadPLS(profile);
    return seats;
}

}  // namespace

// The parameter is moved from at once, so the later members read `setup_`. Members are initialised
// in the order of their declaration, so `setup_` and `seats_` have to be declared before those
// that use them here.
MainGames::MainGames(const ModuleServices& services, TableSetup setup)
    : services_(services),
      setup_(std::move(setup)),
      speeds_(services.profile),
      seats_(emptyTable(setup_, services.profile)),
      countdown_(setup_.moveSeconds, services.build.test),
      wire_(services.server, seats_),
      dialogs_(services.ui, life, [this](const TableDialogs::Action& action) { enter("MainGames :: dialog", action); }),
      context_{setup_, services_, seats_, countdown_, wire_, dialogs_, *this} {}

// Starting

void MainGames::InitWindowPointer(const ModuleStart& start) {
    const auto& variants = setup_.variants;
    // Checked before anything is changed. A start without a variant passes, and so does any
    // variant if the setup lists none.
    if (start.variant && !variants.empty() && std::ranges::find(variants, *start.variant) == variants.end()) {
        throw std::invalid_argument(QString("%1 has no variant %2").arg(setup_.id).arg(*start.variant).toStdString());
    }
    dialogs_.lng = start.lng;
    seats_.OP = start.online;
    seats_.Server = start.server;
    seats_.type = start.variant;
    initsLoader();
    if (setup_.titledAtLoad) showGameTitle();
    // The loader asks for the list in a later step, when the language, the variant and the seating
    // are already set.
    loader_.loadAssets([this] { return pictures(); }, view_.root());
}

void MainGames::InitSP() {
    enter("MainGames :: InitSP", [this] {
        seats_.OP = false;
        readOfflineNames();
        startTable();
        StartEvents();
    });
}

void MainGames::InitOP(bool server) {
    enter("MainGames :: InitOP", [&] {
        seats_.OP = true;
        seats_.Server = server;
        for (const Seat seat : seats_.others()) seats_.PG[seat] = !seats_.POP[seat];
        startTable();
        countdown_.restart();
        // Only the table's server starts the events here; for the others `init_components` stays
        // as it was.
        if (server) StartEvents();
    });
}

void MainGames::sendFirstDeal() {
    enter("MainGames :: sendFirstDeal", [this] {
        // The names go ahead of the deal in either case; the ratings are requested once, before
        // both or after both.
        if (setup_.ratingsFirst) requestRatings();
        wire_.SendNames();
        sendDeal();
        if (!setup_.ratingsFirst) requestRatings();
    });
}

void MainGames::StartEvents() {
    seats_.init_components = true;
    invalidate();
}

void MainGames::readOfflineNames() {
    for (const Seat seat : seats_.all()) seats_.Name[seat] = localName(services_.profile, seat);
}

// The main loop

void MainGames::Timer1() {
    if (!started()) return services_.timers.restFrames();
    enterQuietly("MainGames :: Timer1", [this] {
        onTimer1();
        // The frames go on as long as a step leaves the picture stale, and rest as soon as one
        // does not.
        if (!stale_) services_.timers.restFrames();
    });
}

void MainGames::Timer2() {
    tick("MainGames :: Timer2", &TableGame::onTimer2);
}

void MainGames::Timer3() {
    tick("MainGames :: Timer3", &TableGame::onTimer3);
}

void MainGames::Timer4() {
    tick("MainGames :: Timer4", &TableGame::onTimer4);
}

void MainGames::Timer7() {
    if (started() && seats_.hasCompany(services_.chat.watched()))
        enter("MainGames :: Timer7", [this] { countSecond(); });
}

void MainGames::tick(const char* place, void (TableGame::*onTimer)()) {
    if (started()) enter(place, [&] { (this->*onTimer)(); });
}

void MainGames::countSecond() {
    // A held countdown loses no time: the second is dropped, not made up for later.
    if (countdownHeld()) return;
    countdown_.tick();
    // The test is for equality, so the warning sounds on the tick that reaches the mark and not
    // again on those after it.
    if (countdown_.online_timer() == MoveCountdown::kWarningSeconds && warnsOfTime())
        services_.sounds.Play(sound::kWarning);
    if (countdown_.expired()) timeIsUp();
}

void MainGames::restartTimer(GameTimer timer) {
    services_.timers.KillTimer(timer);
    // The period is looked up at each restart, which is how new speeds from `speedsChanged` reach
    // a timer.
    services_.timers.SetTimer(timer, speeds_.period(timer));
}

// True means that the timeout has been dealt with, by sitting out or by `autoMove`, and the caller
// has no move left to make. Offline, or with time left, it does nothing and returns false.
bool MainGames::playOnTimeout(const std::function<void()>& autoMove) {
    if (!seats_.seatedOnline() || !countdown_.expired()) return false;
    traceOut(setup_.id + ": " + seats_.Name[kOwnSeat] + " has run out of time for a move");
    countdown_.countTimeout() ? services_.host.AutoSitOut() : autoMove();
    return true;
}

void MainGames::settle() {
    if (!life.alive()) return;
    ++depth_;
    // The watchers' answers and the drawing are guarded apart, so that a failure in the first need
    // not cost the second.
    guarded("MainGames :: answerWatchers", [this] { events_.answerWatchers(); });
    // Without a scene there is nothing to draw on, but the watchers are still answered.
    if (started() && view_.root().scene()) {
        guarded("MainGames :: draw", [this] {
            decorations_.draw();
            pauseBox_.DrawTimer();
            draw();
        });
    }
    // Cleared after the drawing, so a mark that the drawing itself sets is dropped as well.
    stale_ = false;
    --depth_;
}

// The pointer

void MainGames::doubleOrSingleClick(QPointF point) {
    if (started()) enter("MainGames :: doubleOrSingleClick", [&] { input_.press(point); });
}

void MainGames::OnRButtonDown(QPointF point) {
    if (started()) enter("MainGames :: OnRButtonDown", [&] { input_.ctrlPress(point); });
}

void MainGames::OnLButtonUp(QPointF point) {
    // A watcher's releases and moves are dropped here, while his presses still go to `input_`.
    if (started() && !seats_.watch) enter("MainGames :: OnLButtonUp", [&] { onRelease(point); });
}

void MainGames::OnMouseMove(QPointF point) {
    if (started() && !seats_.watch) enterQuietly("MainGames :: OnMouseMove", [&] { onMove(point); });
}

Cursor MainGames::CheckCursor(QPointF point) {
    // The arrow remains if the table has not started or `hover` yields nothing.
    Cursor cursor = Cursor::Arrow;
    if (started()) guarded("MainGames :: CheckCursor", [&] { cursor = input_.hover(point); });
    return cursor;
}

// The server

bool MainGames::ReceiveGame(const QString& letter) {
    // This value stands if the step ends before `receive` returns, and the letter then counts as
    // taken.
    auto received = protocol::Received::Handled;
    enter("MainGames :: ReceiveGame", [&] { received = messages_.receive(letter, services_.server.received()); });
    if (received == protocol::Received::Unknown) {
        services_.server.SendErrorToLog("Izpusnato e saobshtenie!" + setup_.logTag + " : " + letter);
    } else if (received == protocol::Received::Rejected) {
        traceOut(setup_.id + ": a field of the message \"" + letter + "\" is out of range");
    }
    // Only an incomplete letter gives false. Unknown and rejected ones are logged and still count
    // as taken, so the caller can go on to the next.
    return received != protocol::Received::Incomplete;
}

void MainGames::pausedBy(const QString& name) {
    enter("MainGames :: pausedBy", [&] { countdown_.pausedBy(name); });
}

void MainGames::DrawChatMessage(Seat seat, const QString& text) {
    guarded("MainGames :: DrawChatMessage", [&] { decorations_.DrawChatMessage(seat, text); });
}

void MainGames::SetPlayerRating(const QString& name, int rating) {
    enter("MainGames :: SetPlayerRating", [&] {
        // The loop does not stop at the first match: each seat with this name gets the rating.
        for (const Seat seat : seats_.all()) {
            if (seats_.Name[seat] == name) seats_.rating[seat] = rating;
        }
    });
}

void MainGames::SetPlayerParameters(const QString& name, const PlayerProfile& profile) {
    // The picture is kept by name, even if nobody of that name has a seat.
    if (profile.picture != CustomImages::kNone) decorations_.custom_image.AddToCustomImage(name, profile.picture);

    // A copy, since the texts are converted for the reader before they reach the seats.
    PlayerProfile shown = profile;
    for (QString* field : {&shown.uname, &shown.ucity, &shown.udescription}) {
        *field = StringConvert::inReadersScript(*field, lng());
    }
    for (const Seat seat : seats_.all()) {
        if (seats_.Name[seat] == name) seats_.setProfile(seat, shown);
    }
}

void MainGames::DrawRating(Seat) {
    // The seat is not used and the step is empty: anything that happens comes from `enter` itself.
    enter("MainGames :: DrawRating", [] {});
}

void MainGames::closeTable() {
    services_.host.unloadGame();
}

// The menu and the options

void MainGames::setLanguage(Language lng) {
    enter("MainGames :: setLanguage", [&] {
        dialogs_.lng = std::move(lng);
        // Runs again after the new language is in place, so `addSounds` has to bear being called
        // more than once.
        initsLoader();
    });
}

void MainGames::showRating(bool show) {
    enter("MainGames :: showRating", [&] { decorations_.showRating(show); });
}

void MainGames::showPictures(bool show) {
    decorations_.showPictures(show);
}

void MainGames::speedsChanged() {
    speeds_ = Speeds(services_.profile);
}

void MainGames::playersNamesChanged() {
    enter("MainGames :: playersNamesChanged", [this] {
        // Online, the seats hold the users' names, which the local profile must not overwrite.
        if (!seats_.OP) readOfflineNames();
        seats_.pls = loadPLS(services_.profile);
    });
}

void MainGames::initsLoader() {
    services_.sounds.add(sound::kWarning, "Sound/no_time.mp3");
    addSounds();
}

void MainGames::showGameTitle() {
    services_.screen.SetTitle("Velmora: " + GetGameVersion() + ' ' + text(setup_.titleKey) + ' ');
}

// The match

void MainGames::announceDeal(bool counted) {
    if (counted) wire_.reportDealStart();
    for (const Seat seat : seats_.all()) {
        // Only gaps are filled, so a seat keeps the name of its first player even after another
        // has taken over. `JoinRequests` compares with it to let a player come back to his own
        // seat.
        if (seats_.last_Name[seat].isEmpty()) seats_.last_Name[seat] = seats_.Name[seat];
    }
    decorations_.showRating(true);
    guarded("MainGames :: checkAdvSettings", [this] { services_.host.checkAdvSettings(); });
}

void MainGames::beginMatch() {
    wire_.op_start = false;
    countdown_.allowNewPause();
    // A new match forgets who sat here before: all the names are replaced, not just the empty
    // ones.
    seats_.last_Name = seats_.Name;
}

void MainGames::awaitNextDeal() {
    // The server seats the users it has accepted between deals; the others only report that they
    // are ready.
    seats_.Server ? joinRequests_.handOverSeats() : wire_.reportReady();
}

void MainGames::recordMatch(const QString& summary, bool won) {
    const GameTitle* title = findTitle(setup_.id, seats_.type);
    // Thrown before anything is written, so a game without a catalogue entry leaves the history
    // untouched.
    if (!title) throw std::logic_error("the catalogue has no history key for this game");
    appendToHistory(services_.profile, title->historyKey, services_.ui.clock.localTime(), summary, won);
}

void MainGames::askNewGame(std::function<void()> onYes) {
    // The answer comes later, so the lambda owns `onYes`. A no leads to the lobby online and to
    // the shell's new game offline.
    dialogs_.ask(text("New Game"), [this, onYes = std::move(onYes)](bool yes) {
        if (yes) return onYes();
        seats_.OP ? services_.host.GoToLobby() : services_.host.OnNewGame();
    });
}

}  // namespace velmora
