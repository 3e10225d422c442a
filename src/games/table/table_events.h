#pragma once

#include <vector>

#include "games/table/join_requests.h"
#include "games/table/table_context.h"
#include "protocol/message_handlers.h"

namespace velmora {

/// The server's messages that mean the same at every table: who sits where, who is ready, who hosts, who watches.
class TableEvents {
public:
    /// Declares the messages. A game that has a use of its own for a letter declares it afterwards.
    TableEvents(const TableContext& table, JoinRequests& joinRequests, protocol::MessageHandlers& messages);

    /// Sends the table to the watchers who have asked for it, unless the game is in the middle of something.
    void answerWatchers();

private:
    void declareSeatMessages(protocol::MessageHandlers& messages);
    void declareJoinMessages(protocol::MessageHandlers& messages);
    void declareWatchMessages(protocol::MessageHandlers& messages);

    void nextName(const QString& name);
    void userLeft(const QString& user);
    bool vacateSeatOf(const QString& user);
    void hostChanged(bool isHost);
    void seatRequested(const QString& user, Seat seat);
    void requestAnswered(int answer);
    void turnAway(const QString& text);
    void watcherArrived(int index);
    void takeState(const QString& text, bool (TableGame::*read)(StateReader&));

    const TableContext& table_;
    JoinRequests& joinRequests_;
    std::vector<int> waitingWatchers_;
};

}  // namespace velmora
