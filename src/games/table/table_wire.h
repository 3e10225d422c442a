#pragma once

#include <functional>
#include <vector>

#include "games/api/module_services.h"
#include "games/table/seating.h"
#include "protocol/message.h"

namespace velmora {

/// Scores as one text: "12 : 7".
QString joinScores(const std::vector<int>& scores, const QString& separator = " : ");

/// What a client says at an online table. Offline, as a watcher and at a closed table it says nothing, so callers
/// need not ask.
class TableWire {
public:
    TableWire(ServerLink& server, Seating& seats) : server_(server), seats_(seats) {}

    /// `Send("$m", bid)` says "$m3", and `Send("$u", seat, 16, 0)` says "$u2|16|0".
    template <class... Fields>
    void Send(const QString& head, const Fields&... fields) {
        if (speaks()) server_.SendGame(protocol::message(head, fields...));
    }

    // From every seated client

    /// A deal begins on this client.
    void reportDealStart() { Send("$y"); }
    /// The user is ready for the next deal. The host keeps that to itself.
    void reportReady();
    /// The match is under way. Said once, until op_start is cleared.
    void reportMatchStart();
    /// The running score, the user's first.
    void reportTotals(const std::vector<int>& totals) { Send("X", joinScores(totals)); }
    /// The end of the match: 1 won and 0 lost, or the user's place. The totals may be left out.
    void reportResult(int outcome, const std::vector<int>& totals = {});

    /// The start of the match has been reported.
    bool op_start = false;

    // From the table host

    /// The remote players' seats, and then kOwnSeat for the watchers, who see the table from there.
    /// At a table for two they all get the other seat's stream.
    std::vector<Seat> receivers() const;

    /// The names of the other seats, to every receiver.
    void SendNames();
    /// The same to the user who takes this seat.
    void SendNames(Seat joiner);

    /// The seat that starts the deal. The players are then no longer ready for the next one.
    void SendKoiENaRed(Seat starter);
    /// The same for a game that has more to say than the seat.
    void SendKoiENaRed(const std::function<QString(Seat viewer)>& opening);

    /// A deal: the hands of `handSize` in the host's seat order, then whatever belongs to no hand.
    void SendCards(const std::vector<int>& codes, int handSize, const QString& watchersHead = "$|j|");

    /// One row of the match, with a score for each seat or partnership; `to` gets its own first.
    void sendRow(Seat to, const std::vector<int>& row);

private:
    bool speaks() const { return seats_.seatedOnline() && !seats_.closed; }
    QStringList namesSeenFrom(Seat viewer) const;

    ServerLink& server_;
    Seating& seats_;
};

}  // namespace velmora
