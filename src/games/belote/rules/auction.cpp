/*
 * Runs the bidding of a deal as a small state machine: apply checks a bid with allows, updates the
 * standing bid and the count of passes, then moves the turn. Both doubling bids depend on the last
 * caller being on the other side.
 */
#include "games/belote/rules/auction.h"

#include <algorithm>

namespace velmora::belote {

bool Auction::allows(Bid bid) const {
    if (over()) return false;
    switch (bid) {
        case Bid::Pass: return true;
        case Bid::Double: return opponentsCalled(Stake::Plain);
        case Bid::Redouble: return opponentsCalled(Stake::Doubled);
        // An empty optional compares less than any contract, so the first bid may name whichever
        // it likes; later ones must go strictly higher.
        default: return contractOf(bid) > Naddavane();
    }
}

bool Auction::offersChoice() const {
    return std::ranges::any_of(kBids, [this](Bid bid) { return bid != Bid::Pass && allows(bid); });
}

bool Auction::apply(Bid bid) {
    if (!allows(bid)) return false;
    if (const auto contract = contractOf(bid)) {
        // A new contract drops any double made on the previous one.
        standing_ = {*contract, Stake::Plain, turn_};
        namedBy_.at(code(*contract) - 1) = turn_;
    } else if (bid != Bid::Pass) {
        // allows has made sure that a bid stands here. The contract stays, while the stake and the
        // last caller change.
        standing_ = {standing_->contract, bid == Bid::Double ? Stake::Doubled : Stake::Redoubled, turn_};
    }
    passes_ = bid == Bid::Pass ? passes_ + 1 : 0;
    turn_ = nextSeat(turn_);
    return true;
}

std::optional<Contract> Auction::Naddavane() const {
    if (!standing_) return std::nullopt;
    return standing_->contract;
}

std::optional<Seat> Auction::callerAt(Stake stake) const {
    if (!standing_ || standing_->stake != stake) return std::nullopt;
    return standing_->lastCaller;
}

bool Auction::opponentsCalled(Stake stake) const {
    const auto caller = callerAt(stake);
    return caller && sideOf(*caller) != sideOf(turn_);
}

}  // namespace velmora::belote
