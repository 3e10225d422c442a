#pragma once

#include "games/bridge/computer/bidding/history.h"
#include "games/bridge/computer/bidding/meaning.h"

namespace velmora::bridge::bidding {

/// A call that has just been recorded, with all that it is read against.
struct HeardCall {
    Call MyLastAnons;
    /// The auction before it.
    History before;
    BidderModel own;
    BidderModel partner;
};

Meaning meaningOf(const HeardCall& heard);

}  // namespace velmora::bridge::bidding
