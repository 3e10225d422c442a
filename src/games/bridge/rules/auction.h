#pragma once

#include <array>
#include <optional>
#include <vector>

#include "games/bridge/rules/contract.h"

namespace velmora::bridge {

/// Where an auction stands, which is all that a watcher is told of the calls before he came.
struct AuctionState {
    /// The seat to call.
    Seat KoiObiaviava;
    /// The number of calls made.
    int AnonBr = 0;
    /// Passes in a row.
    int BrPas = 0;
    std::optional<Contract> contract;
    /// The seat that last bid, doubled or redoubled; the title names it.
    std::optional<Seat> kojkazal;
    /// The seat that last doubled.
    std::optional<Seat> WhoSaysKontra;

    bool operator==(const AuctionState&) const = default;
};

class Auction {
public:
    explicit Auction(Seat dealer) { now_.KoiObiaviava = dealer; }

    /// Goes on from there, without a record of the earlier calls.
    explicit Auction(const AuctionState& state);

    const AuctionState& state() const { return now_; }
    Seat KoiObiaviava() const { return now_.KoiObiaviava; }
    const std::optional<Contract>& contract() const { return now_.contract; }

    /// The record: every call seen, in order.
    const std::vector<AuctionEntry>& Anon() const { return record_; }

    /// Three passes have followed a bid.
    bool settled() const { return now_.contract && now_.BrPas >= kPlayers - 1; }
    bool passedOut() const { return !now_.contract && now_.BrPas >= kPlayers; }
    bool over() const { return settled() || passedOut(); }

    /// Whether the seat to call may make that call.
    bool allows(Call call) const;

    /// Makes the call for the seat on turn, an illegal one becoming a pass, and answers what was recorded. Nothing
    /// once the auction is over.
    std::optional<AuctionEntry> apply(Call call);

    /// The declarer's partner may have named the denomination first, in a call that was not seen.
    bool declarerInDoubt() const;
    void exchangeDeclarerAndDummy();

    bool operator==(const Auction&) const = default;

private:
    std::optional<Seat>& firstToName(Side side, Denomination denomination);
    void applyBid(Seat seat, Bid bid);

    AuctionState now_;
    std::vector<AuctionEntry> record_;
    PerSide<std::array<std::optional<Seat>, kDenominations.size()>> firstToName_;
};

}  // namespace velmora::bridge
