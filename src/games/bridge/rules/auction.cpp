/*
 * Runs the auction: apply turns a refused call into a pass, updates the contract, the pass count
 * and the turn, and records the result. firstToName_ keeps for each side the seat that first named
 * a denomination, since that seat becomes declarer even when its partner bids last.
 */
#include "games/bridge/rules/auction.h"

#include <algorithm>

namespace velmora::bridge {

// Only the standing contract's declarer can be entered; who named other denominations earlier
// stays unknown.
Auction::Auction(const AuctionState& state) : now_(state) {
    if (const auto& contract = now_.contract) {
        firstToName(contract->side(), contract->bid.denomination) = contract->WhoPlay;
    }
}

bool Auction::allows(Call call) const {
    if (over()) return false;
    const auto& contract = now_.contract;
    if (const auto bid = call.bid()) {
        // Level counts before denomination: over 1S, 1NT and 2C are allowed, 1H is not.
        return Bid::checked(bid->level, number(bid->denomination)) && (!contract || *bid > contract->bid);
    }
    if (call == kPass) return true;
    if (!contract) return false;
    const bool ours = contract->side() == sideOf(now_.KoiObiaviava);
    return call == kDouble ? !ours && contract->stake == Stake::Plain : ours && contract->stake == Stake::Doubled;
}

std::optional<AuctionEntry> Auction::apply(Call call) {
    if (over()) return std::nullopt;
    if (!allows(call)) call = kPass;
    const Seat seat = now_.KoiObiaviava;
    if (const auto bid = call.bid()) {
        applyBid(seat, *bid);
    } else if (call == kDouble) {
        now_.contract->stake = Stake::Doubled;
        now_.WhoSaysKontra = seat;
    } else if (call == kRedouble) {
        now_.contract->stake = Stake::Redoubled;
    }
    if (call != kPass) now_.kojkazal = seat;
    // A double restarts the count too, so three more passes must follow it to settle the contract.
    now_.BrPas = call == kPass ? now_.BrPas + 1 : 0;
    now_.KoiObiaviava = nextSeat(seat);
    ++now_.AnonBr;
    return record_.emplace_back(AuctionEntry{seat, call});
}

bool Auction::declarerInDoubt() const {
    const auto isBid = [](const AuctionEntry& entry) { return entry.call.bid().has_value(); };
    // With no bid in the record, the contract came with the starting state, declarer included, and
    // is not in doubt.
    return std::ssize(record_) < now_.AnonBr && std::ranges::any_of(record_, isBid);
}

void Auction::exchangeDeclarerAndDummy() {
    Contract& contract = now_.contract.value();
    contract.WhoPlay = contract.Mor();
    firstToName(contract.side(), contract.bid.denomination) = contract.WhoPlay;
}

std::optional<Seat>& Auction::firstToName(Side side, Denomination denomination) {
    return firstToName_[side].at(number(denomination) - 1);
}

void Auction::applyBid(Seat seat, Bid bid) {
    auto& declarer = firstToName(sideOf(seat), bid.denomination);
    // If one partner bids 1H and the other later 3H, the first stays declarer.
    if (!declarer) declarer = seat;
    now_.contract = Contract{bid, Stake::Plain, *declarer};
}

}  // namespace velmora::bridge
