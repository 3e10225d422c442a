#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "games/bridge/computer/bidding/bidders.h"

namespace velmora::bridge {

/// An auction, and the computer that has listened to it.
struct BiddingTable {
    Auction auction;
    Bidders bidders;

    explicit BiddingTable(std::string_view calls, Seat dealer = Seat(1)) : auction(dealer) {
        for (Call call : parseCalls(calls)) EXPECT_EQ(say(call), call) << calls;
    }

    /// Answers what was recorded.
    Call say(Call call) {
        const Call recorded = auction.apply(call).value().call;
        bidders.WhatMyPartnerKnowAboutMe(auction);
        return recorded;
    }
};

}  // namespace velmora::bridge
