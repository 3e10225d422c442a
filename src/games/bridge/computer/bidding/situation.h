#pragma once

#include <initializer_list>
#include <optional>

#include "games/bridge/computer/bidding/bidder_model.h"
#include "games/bridge/computer/bidding/hand_values.h"
#include "games/bridge/computer/bidding/history.h"

namespace velmora::bridge::bidding {

/// What a rule answers: a call, or nothing, which lets the next rule try.
using Wish = std::optional<Call>;

constexpr Wish firstWish(std::initializer_list<Wish> wishes) {
    for (const Wish& wish : wishes) {
        if (wish) return wish;
    }
    return std::nullopt;
}

constexpr Wish when(bool condition, Wish wish) {
    return condition ? wish : std::nullopt;
}

/// All that a seat knows when it calls.
struct Situation : History {
    HandValues hand;
    BidderModel own;
    BidderModel partner;

    /// That bid, while it is high enough.
    Wish bid(Bid wanted) const { return when(BestAnons < wanted, wanted); }

    /// In this system a double says "that is the bid I wanted to make".
    Wish bidOrDouble(Bid wanted) const {
        return firstWish({bid(wanted), when(BestAnons == wanted && undoubled, kDouble)});
    }

    /// The same, but it stays with the double, and so passes, where that bid is doubled already.
    Wish insistOn(Bid wanted) const { return firstWish({bid(wanted), when(BestAnons == wanted, kDouble)}); }

    /// The bid `instead`, when the auction has gone past `wanted`.
    Wish pushedTo(Bid wanted, Bid instead) const { return when(BestAnons > wanted, bid(instead)); }

    Call bidElseDouble(Bid wanted) const { return bid(wanted).value_or(kDouble); }
};

}  // namespace velmora::bridge::bidding
