#include "games/table/join_requests.h"

#include "core/text.h"

namespace velmora {

void JoinRequests::asked(const QString& user, Seat seat) {
    if (table_.services.playerLists.ExistInIgnoreList(user)) {
        const TableDialogs& words = table_.dialogs;
        table_.wire.Send("$x", user);
        table_.services.chat.AddMessage(words.text("user") + ' ' + user + ' ' + words.text("is in the Ignore List") +
                                        '!');
    } else if (!isFree(seat, user)) {
        sendAnswer(seat, false);
    } else {
        requests_[seat] = {user, true};
        putQuestion(user, seat);
    }
}

bool JoinRequests::withdraw(const QString& user) {
    Seating& seats = table_.seats;
    bool expected = false;
    for (const Seat seat : seats.others()) {
        if (requests_[seat].user == user) {
            requests_[seat] = {};
            expected = expected || table_.setup.joining == Joining::AtOnce;
        }
        if (seats.wait_opplayers[seat] && seats.wait_opnames[seat] == user) {
            seats.wait_opplayers[seat] = false;
            seats.wait_opnames[seat].clear();
            expected = true;
        }
    }
    return expected;
}

void JoinRequests::handOverSeats() {
    Seating& seats = table_.seats;
    std::vector<Seat> taken;
    for (const Seat seat : seats.others()) {
        if (!std::exchange(seats.wait_opplayers[seat], false)) continue;
        table_.giveSeat(seat, std::exchange(seats.wait_opnames[seat], {}));
        seats.POP[seat] = seats.PG[seat] = true;
        table_.game.SendResult(seat);
        seats.forTwo() ? table_.wire.Send("$v") : table_.wire.Send("$v", seat);
        taken.push_back(seat);
    }
    // The names go last, so that users who join together hear of each other.
    if (seats.forTwo()) return;
    for (const Seat seat : taken) table_.wire.Send("$w", seat, seats.Name[seat]);
}

void JoinRequests::putQuestion(const QString& user, Seat seat) {
    const Seating& seats = table_.seats;
    TableDialogs& dialogs = table_.dialogs;
    const QString question = dialogs.text("Would you like to replace the computer") + " ( " + seats.Name[seat] + " ) " +
                             dialogs.text("with") + ' ' + dialogs.text("user") + ' ' + user + " ?";

    // A player may always come back to his own seat, and a guest may refuse nobody.
    if (seats.last_Name[seat] == user || isPromisedTo(seat, user) || isNoVipPlayer(seats.Name[kOwnSeat])) {
        dialogs.tell(question, [this, user, seat] { decide(user, seat, true); });
    } else {
        dialogs.ask(question, [this, user, seat](bool yes) { decide(user, seat, yes); });
    }
}

void JoinRequests::decide(const QString& user, Seat seat, bool accepted) {
    // While the question was open, the user may have left or another may have asked.
    Request& request = requests_[seat];
    if (request.user != user || !std::exchange(request.open, false) || !table_.seats.Server) return;

    if (!accepted) {
        refuse(user, seat);
    } else if (!isFree(seat, user)) {
        sendAnswer(seat, false);
    } else if (table_.setup.joining == Joining::AtOnce) {
        seatAtOnce(user, seat);
    } else {
        reserve(user, seat);
    }
}

void JoinRequests::reserve(const QString& user, Seat seat) {
    Seating& seats = table_.seats;
    seats.POP[seat] = false;
    seats.wait_opplayers[seat] = true;
    seats.wait_opnames[seat] = user;
    sendAnswer(seat, true);
    table_.wire.SendNames(seat);
    table_.game.joinerAccepted(seat);
}

void JoinRequests::seatAtOnce(const QString& user, Seat seat) {
    Seating& seats = table_.seats;
    table_.giveSeat(seat, user);
    seats.POP[seat] = true;
    seats.PG[seat] = table_.game.stage() != DealStage::InPlay;

    // The join state is answer enough for the user himself.
    if (seats.HaveWatch) sendAnswer(seat, true);
    table_.wire.Send("$w", seat, user);
    StateWriter state;
    table_.game.writeJoinState(seat, state);
    table_.wire.Send("$|q|", seat, state.text());
    table_.game.SendResult(seat);
}

void JoinRequests::refuse(const QString& user, Seat seat) {
    sendAnswer(seat, false);

    PlayerLists& lists = table_.services.playerLists;
    if (std::exchange(lists.last_refused_user, user) != user) return;
    const QString offer = table_.dialogs.text("Do you want to add (username) to your ignore list") + '?';
    table_.dialogs.ask(text::replaceFirst(offer, "(username)", user), [&lists, user](bool yes) {
        if (yes) lists.AddToIgnoreList(user);
    });
}

void JoinRequests::sendAnswer(Seat seat, bool accepted) {
    table_.seats.forTwo() ? table_.wire.Send("$s", accepted) : table_.wire.Send("$s", seat, accepted);
}

bool JoinRequests::isFree(Seat seat, const QString& user) const {
    const Seating& seats = table_.seats;
    return (seats.isComputer(seat) || isPromisedTo(seat, user)) && !seats.wait_opplayers[seat];
}

// A new host may find a seat under the name of a user whom the old host accepted, but who never had the table's state
// before the old host was gone: the server asks for him again.
bool JoinRequests::isPromisedTo(Seat seat, const QString& user) const {
    return table_.seats.Name[seat] == user && !table_.seats.POP[seat];
}

}  // namespace velmora
