/*
 * Turns the server's one-letter messages into changes of the shared seats, countdown and join
 * requests, and passes on to the game what it must know. The constructor registers the handlers,
 * which then act by role: host, seated user or watcher. A state that comes in goes through
 * takeState(), which starts the table once the game has read it. Watchers' requests are queued,
 * and go out when answerWatchers() finds the game settled.
 */
#include "games/table/table_events.h"

#include "core/log.h"

namespace velmora {
namespace {

using namespace protocol;

constexpr auto kWatcherField = numberField(3, 0, 999);
constexpr auto kStateField = textField(kAnyWidth);

enum JoinAnswer { kRefused = 0, kAccepted = 1, kIgnored = 2 };

/// A yes or a no about a seat, in one digit: the seat's number for no, and 3 more for yes.
struct SeatSwitch {
    Seat seat;
    bool on;
};

// With four players and lowest 2, "2" to "4" mean no and "5" to "7" mean yes, so "6" is a yes for
// seat 3. The two ranges stay apart only while players is below lowest + 3.
auto seatSwitchField(int players, int lowest) {
    return Field{1, [=](const QString& text) -> std::optional<SeatSwitch> {
                     if (const auto off = parseNumber(text, lowest, players)) return SeatSwitch{Seat(*off), false};
                     if (const auto on = parseNumber(text, lowest + 3, players + 3)) {
                         return SeatSwitch{Seat(*on - 3), true};
                     }
                     return std::nullopt;
                 }};
}

}  // namespace

TableEvents::TableEvents(const TableContext& table, JoinRequests& joinRequests, MessageHandlers& messages)
    : table_(table), joinRequests_(joinRequests) {
    declareSeatMessages(messages);
    declareJoinMessages(messages);
    declareWatchMessages(messages);
    messages.on('l', flagField, [this](bool isHost) { hostChanged(isHost); });
    messages.on('t', [this] { table_.game.closeTable(); });
}

void TableEvents::declareSeatMessages(MessageHandlers& messages) {
    Seating& seats = table_.seats;
    messages.on('g', nameField, [this](const QString& user) { userLeft(user); });
    messages.on('k', seatSwitchField(seats.Players, 2),
                [&seats](SeatSwitch human) { seats.POP[human.seat] = human.on; });

    for (const Seat seat : seats.others()) {
        // Seats 2, 3 and 4 get 'h', 'i' and 'j'. A table for two uses just 'h', which leaves 'i'
        // and 'j' free for the watch messages.
        messages.on(static_cast<char>('h' + seat.number() - 2), [&seats, seat] { seats.PG[seat] = true; });
    }
    messages.on('o', seatSwitchField(seats.Players, seats.forTwo() ? 1 : 2), [this, &seats](SeatSwitch ready) {
        // At a larger table a no is overruled while the game presumes readiness; a table for two
        // takes the digit as it is.
        seats.PG[ready.seat] = ready.on || (!seats.forTwo() && table_.game.presumesReadiness());
    });

    if (seats.forTwo()) return;
    messages.on('a', nameField, [this](const QString& name) { nextName(name); });
    // A watcher's seat 1 is the host's, which changes hands too.
    messages.on('s', seatField(seats.Players), nameField, [this, &seats](Seat seat, const QString& name) {
        if (seat != kOwnSeat || seats.watch) table_.giveSeat(seat, name);
    });
}

void TableEvents::declareJoinMessages(MessageHandlers& messages) {
    const Seating& seats = table_.seats;
    if (seats.forTwo()) {
        messages.on('p', nameField, [this](const QString& user) { seatRequested(user, Seat(2)); });
    } else {
        messages.on('p', nameField, otherSeatField(seats.Players),
                    [this](const QString& user, Seat seat) { seatRequested(user, seat); });
    }
    messages.on('q', numberField(1, kRefused, kIgnored), [this](int answer) { requestAnswered(answer); });

    if (table_.setup.joining != Joining::AtOnce) return;
    messages.on('w', kStateField, [this, &seats](const QString& state) {
        if (!seats.Server && !seats.watch) takeState(state, &TableGame::readJoinState);
    });
}

void TableEvents::declareWatchMessages(MessageHandlers& messages) {
    const Seating& seats = table_.seats;
    messages.on(seats.forTwo() ? 'i' : 'u', kWatcherField, [this](int index) { watcherArrived(index); });
    messages.on(seats.forTwo() ? 'j' : 'v', kStateField, [this, &seats](const QString& state) {
        if (seats.watch) takeState(state, &TableGame::readWatchState);
    });
}

void TableEvents::nextName(const QString& name) {
    Seating& seats = table_.seats;
    const auto others = seats.others();
    // The message carries a name but no seat, so names fill the empty seats in order: with seats 2
    // to 4 empty, the third name lands on seat 4. A surplus name finds no empty seat and is
    // dropped.
    const auto seat = std::ranges::find_if(others, [&](Seat other) { return seats.Name[other].isEmpty(); });
    if (seats.Server || seat == others.end()) return;

    // The host names the computers by its own numbering.
    const QString shown = IsComputerName(name) ? computerName(*seat) : name;
    // Here the table starts from takeState() instead, once a whole state has been read.
    if (table_.setup.joining == Joining::AtOnce) return table_.giveSeat(*seat, shown);

    seats.rename(*seat, shown);
    table_.services.host.InvalidateStolove();
    if (*seat != others.back()) return;
    // A user who waits for the next deal sees the table meanwhile.
    table_.game.StartEvents();
    table_.requestRatings();
}

void TableEvents::userLeft(const QString& user) {
    const Seating& seats = table_.seats;
    // True ends the matter here: neither the countdown nor the seats are touched below.
    if (table_.services.host.DisconnectPlayer(user)) return;

    table_.countdown.restart();
    if (seats.forTwo() || table_.countdown.pause_player() == user) table_.countdown.endPause();

    const bool wasSeated = vacateSeatOf(user);
    // Both calls stand outside the || below, which would skip withdraw() for a user who was also
    // seated.
    const bool wasExpected = joinRequests_.withdraw(user);
    // Only the host knows who was waiting for a seat.
    const bool worthTelling = seats.Server ? wasSeated || wasExpected : !(seats.forTwo() && seats.watch);
    if (worthTelling) table_.dialogs.tell(user + ' ' + table_.dialogs.text("has left the game"));
}

bool TableEvents::vacateSeatOf(const QString& user) {
    Seating& seats = table_.seats;
    bool found = false;
    for (const Seat seat : seats.others()) {
        if (seats.Name[seat] != user) continue;
        found = true;
        table_.giveSeat(seat, computerName(seat));
        if (!seats.Server) continue;
        // With this cleared, receivers() no longer picks the seat at a table for more than two.
        seats.POP[seat] = false;
        seats.PG[seat] = true;
    }
    return found;
}

void TableEvents::hostChanged(bool isHost) {
    if (table_.seats.watch) return;
    // A repeated message that this user is the host has no effect: becameHost() runs only on the
    // change from false to true.
    const bool wasHost = std::exchange(table_.seats.Server, isHost);
    if (isHost && !wasHost) table_.game.becameHost();
}

void TableEvents::seatRequested(const QString& user, Seat seat) {
    if (user.isEmpty()) return;
    if (table_.setup.joinRequestMoves > 0) table_.countdown.restart(table_.setup.joinRequestMoves);

    if (table_.seats.Server) {
        joinRequests_.asked(user, seat);
    } else if (table_.seats.watch && table_.seats.isComputer(seat)) {
        table_.giveSeat(seat, user);
    }
}

void TableEvents::requestAnswered(int answer) {
    TableDialogs& dialogs = table_.dialogs;
    if (answer == kAccepted) table_.game.seatPromised();
    switch (answer) {
        case kAccepted: return dialogs.tell(dialogs.text("Please wait for the next deal"));
        case kRefused: return turnAway(dialogs.text("This user refused to join this play") + '!');
        default: return turnAway(dialogs.text("You can't connect to this user") + (table_.seats.forTwo() ? "!" : ""));
    }
}

void TableEvents::turnAway(const QString& text) {
    if (table_.seats.forTwo()) table_.game.closeTable();
    // The lobby waits until the box closes, whereas a table for two has been closed already.
    table_.dialogs.tell(text, [this] { table_.services.host.GoToLobby(); });
}

void TableEvents::watcherArrived(int index) {
    if (!table_.seats.Server) return;
    // From here on receivers() includes the watchers at a table for more than two.
    table_.seats.HaveWatch = true;
    waitingWatchers_.push_back(index);
}

void TableEvents::answerWatchers() {
    // Until the game is settled the list is kept, so that a later call can answer these watchers.
    if (waitingWatchers_.empty() || !table_.game.settled()) return;

    // The list is emptied before sending, so each request is answered once, and one state text
    // serves the whole batch.
    const std::vector<int> watchers = std::exchange(waitingWatchers_, {});
    StateWriter state;
    table_.game.writeWatchState(state);
    for (const int index : watchers) table_.wire.Send(table_.seats.forTwo() ? "$|o|" : "$|z|", index, state.text());
}

void TableEvents::takeState(const QString& text, bool (TableGame::*read)(StateReader&)) {
    StateReader state(text);
    // By its contract a reader that fails has changed nothing, so nothing is started or redrawn.
    if (!(table_.game.*read)(state)) return traceError(table_.setup.id, "the table's state is not sound");
    table_.game.StartEvents();
    table_.requestRatings();
    table_.services.host.InvalidateStolove();
}

}  // namespace velmora
