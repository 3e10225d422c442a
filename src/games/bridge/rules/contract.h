#pragma once

#include "games/bridge/rules/call.h"
#include "games/bridge/rules/hand.h"

namespace velmora::bridge {

enum class Stake { Plain, Doubled, Redoubled };

/// The highest bid so far; once the auction is over, the contract.
struct Contract {
    Bid bid;
    Stake stake = Stake::Plain;
    /// The declarer: whoever of the side first named the denomination.
    Seat WhoPlay;

    /// The dummy.
    constexpr Seat Mor() const { return partnerOf(WhoPlay); }
    constexpr Seat openingLeader() const { return nextSeat(WhoPlay); }
    constexpr Side side() const { return sideOf(WhoPlay); }
    constexpr Trumps trumps() const { return suitOf(bid.denomination); }
    constexpr int tricksNeeded() const { return bid.level + 6; }

    /// Who chooses that seat's cards: the declarer plays the dummy's.
    constexpr Seat playerOf(Seat seat) const { return seat == Mor() ? WhoPlay : seat; }

    constexpr bool operator==(const Contract&) const = default;
};

}  // namespace velmora::bridge
