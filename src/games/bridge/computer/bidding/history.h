#pragma once

#include <optional>
#include <span>

#include "games/bridge/computer/bidding/bids.h"

namespace velmora::bridge::bidding {

/// What the calls so far come to, for the seat that calls next.
struct History {
    /// The highest bid. Having none compares below every bid.
    std::optional<Bid> BestAnons;
    bool undoubled = true;
    /// The highest bid is not the opponents'.
    bool IPlay = true;
    /// The opening situation: it is the seat's first turn, and its partner has said nothing.
    bool Otkrivane = false;
    /// A first response: the seat has only passed, and its partner has made one other call.
    bool otgovor1 = false;
    /// The seat's previous call was one club.
    bool afterOneClub = false;
};

History historyOf(Seat seat, std::span<const AuctionEntry> calls);

}  // namespace velmora::bridge::bidding
