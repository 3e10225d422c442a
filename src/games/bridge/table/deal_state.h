#pragma once

#include <QString>

#include "games/bridge/rules/deal.h"
#include "games/bridge/rules/phase.h"

namespace velmora::bridge {

/// All that lasts for one deal: the next starts from a fresh one.
struct DealState {
    Phase Faza = Phase::Dealing;
    /// Nothing on a client to which the host has not sent all the cards yet.
    std::optional<Deal> deal;
    /// The codes of the cards that the host has sent so far.
    std::vector<int> codes;

    /// The call that shows at its seat.
    std::optional<AuctionEntry> anons;
    /// The bidding window is open.
    bool userCalls = false;
    /// This client has told the host that it is done with a rubber deal which all four passed.
    bool wait_new_game = false;

    /// A complete trick has landed, and waits to be collected.
    bool Pribirane = false;

    /// The deal's result in words, once it is scored.
    QString GameResult;
};

}  // namespace velmora::bridge
