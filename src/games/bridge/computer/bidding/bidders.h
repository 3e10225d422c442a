#pragma once

#include "games/bridge/computer/bidding/bidder_model.h"
#include "games/bridge/rules/auction.h"

namespace velmora::bridge {

/// The bidding computer of one table: a picture of each seat's hand, and a call for whichever seat is on turn.
class Bidders {
public:
    void newDeal() { pictures_ = {}; }

    /// Reads the auction's last call into its seat's picture. Every client must do so after every call, whoever made
    /// it, for any of them may become the host.
    void WhatMyPartnerKnowAboutMe(const Auction& auction);

    /// The call of the seat on turn, who holds `hand`. It may be illegal; the auction then records a pass.
    Call IntelectAnons(const Auction& auction, const Hand& hand);

    const BidderModel& PlayerI(Seat seat) const { return pictures_[seat]; }

private:
    PerPlayer<BidderModel> pictures_;
};

}  // namespace velmora::bridge
