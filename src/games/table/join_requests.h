#pragma once

#include "games/table/table_context.h"

namespace velmora {

/// The table host's side of users who ask for a computer seat: the question, its answer and the handover.
class JoinRequests {
public:
    explicit JoinRequests(const TableContext& table) : table_(table) {}

    void asked(const QString& user, Seat seat);

    /// A user has left: his request is void. True if the table was expecting him.
    bool withdraw(const QString& user);

    /// Between two deals: the accepted users take their seats.
    void handOverSeats();

private:
    struct Request {
        QString user;
        bool open = false;
    };

    void putQuestion(const QString& user, Seat seat);
    void decide(const QString& user, Seat seat, bool accepted);
    void reserve(const QString& user, Seat seat);
    void seatAtOnce(const QString& user, Seat seat);
    void refuse(const QString& user, Seat seat);
    void sendAnswer(Seat seat, bool accepted);
    bool isFree(Seat seat, const QString& user) const;
    bool isPromisedTo(Seat seat, const QString& user) const;

    const TableContext& table_;
    PerSeat<Request> requests_;  ///< The latest for each seat.
};

}  // namespace velmora
