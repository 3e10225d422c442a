/*
 * Sends the host's names, openings and cards, and the reports on readiness and results.
 * receivers() picks who gets a deal, and each receiver is sent the table as seen from his own
 * seat. The host's own seat in that list stands for the watchers, who have message heads of their
 * own.
 */
#include "games/table/table_wire.h"

#include "games/table/rotation.h"

namespace velmora {
namespace {

/// What the host sends to one seat only is addressed by its letter.
struct SeatHeads {
    const char* name;
    const char* starter;
    const char* card;
};

// Seat 2 takes the first row, seat 3 the one with "$d", "$e" and "$f". Seat 1 would wrap round to
// a huge index, for which at() throws, so callers handle kOwnSeat themselves.
const SeatHeads& headsOf(Seat seat) {
    static constexpr std::array<SeatHeads, 3> kHeads{{{"$a", "$b", "$c"}, {"$d", "$e", "$f"}, {"$g", "$h", "$i"}}};
    return kHeads.at(static_cast<std::size_t>(seat.number() - 2));
}

QStringList asTexts(const std::vector<int>& numbers) {
    QStringList texts;
    for (const int number : numbers) texts << QString::number(number);
    return texts;
}

}  // namespace

QString joinScores(const std::vector<int>& scores, const QString& separator) {
    return asTexts(scores).join(separator);
}

void TableWire::reportReady() {
    if (!seats_.Server) Send("R");
}

void TableWire::reportMatchStart() {
    if (!std::exchange(op_start, true)) Send("L");
}

void TableWire::reportResult(int outcome, const std::vector<int>& totals) {
    totals.empty() ? Send("$n", outcome) : Send("$n", outcome, joinScores(totals));
}

std::vector<Seat> TableWire::receivers() const {
    // An empty list makes the sends that loop over it do nothing, so they need no role check of
    // their own.
    if (!seats_.OP || !seats_.Server) return {};
    // Watchers are not added for two, whatever HaveWatch says.
    if (seats_.forTwo()) return {Seat(2)};

    std::vector<Seat> seats;
    std::ranges::copy_if(seats_.others(), std::back_inserter(seats), [&](Seat seat) { return seats_.POP[seat]; });
    if (seats_.HaveWatch) seats.push_back(kOwnSeat);
    return seats;
}

void TableWire::SendNames() {
    if (seats_.forTwo()) return;
    for (const Seat to : receivers()) {
        if (to == kOwnSeat) {
            SendNames(to);
        } else {
            // A player gets one message for each name, the watchers a single one with all the
            // names.
            for (const QString& name : namesSeenFrom(to)) Send(headsOf(to).name, name);
        }
    }
}

void TableWire::SendNames(Seat joiner) {
    if (!seats_.forTwo()) Send("$t", QStringList{protocol::toField(joiner)} + namesSeenFrom(joiner));
}

void TableWire::SendKoiENaRed(Seat starter) {
    SendKoiENaRed([&](Seat viewer) { return protocol::toField(starter.seenFrom(viewer, seats_.Players)); });
}

void TableWire::SendKoiENaRed(const std::function<QString(Seat)>& opening) {
    for (const Seat to : receivers()) {
        // Cleared for each player as the opening goes out; the seat messages in TableEvents can
        // set it again.
        if (to != kOwnSeat) seats_.PG[to] = false;
        Send(to == kOwnSeat ? "$|*|a|" : headsOf(to).starter, opening(to));
    }
}

void TableWire::SendCards(const std::vector<int>& codes, int handSize, const QString& watchersHead) {
    for (const Seat to : receivers()) {
        const QString head = to == kOwnSeat ? watchersHead : headsOf(to).card;
        for (const int code : dealSeenFrom(to, seats_.Players, handSize, codes)) Send(head, code);
    }
}

void TableWire::sendRow(Seat to, const std::vector<int>& row) {
    const QStringList scores = asTexts(rowSeenFrom(to, row));
    // With more than two seats, the number of the seat that the row is for comes first.
    seats_.forTwo() ? Send("$u|", scores) : Send("$u", QStringList{protocol::toField(to)} + scores);
}

QStringList TableWire::namesSeenFrom(Seat viewer) const {
    QStringList names;
    for (const Seat seat : seatsFrom(viewer, seats_.Players)) {
        if (seat != viewer) names << seats_.Name[seat];
    }
    return names;
}

}  // namespace velmora
