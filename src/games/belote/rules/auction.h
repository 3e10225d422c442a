#pragma once

#include <array>
#include <optional>

#include "games/belote/rules/contract.h"
#include "games/belote/rules/sides.h"

namespace velmora::belote {

/// The values are the bid codes of the wire.
enum class Bid { Pass, Clubs, Diamonds, Hearts, Spades, NoTrumps, AllTrumps, Double, Redouble };

inline constexpr std::array kBids{Bid::Pass,     Bid::Clubs,     Bid::Diamonds, Bid::Hearts,  Bid::Spades,
                                  Bid::NoTrumps, Bid::AllTrumps, Bid::Double,   Bid::Redouble};

constexpr int code(Bid bid) {
    return static_cast<int>(bid);
}

constexpr std::optional<Bid> bidFromCode(int code) {
    if (code < 0 || code >= static_cast<int>(kBids.size())) return std::nullopt;
    return static_cast<Bid>(code);
}

constexpr Bid bidFor(Contract contract) {
    return static_cast<Bid>(code(contract));
}

/// The contract that a bid names; a pass, a double and a redouble name none.
constexpr std::optional<Contract> contractOf(Bid bid) {
    if (bid == Bid::Pass || bid > Bid::AllTrumps) return std::nullopt;
    return static_cast<Contract>(code(bid));
}

enum class Stake { Plain = 1, Doubled = 2, Redoubled = 4 };

/// The highest bid so far, with what has been said to it.
struct StandingBid {
    Contract contract = Contract::Clubs;
    Stake stake = Stake::Plain;
    /// Who redoubled, else who doubled, else who named the contract.
    Seat lastCaller;

    bool operator==(const StandingBid&) const = default;
};

/// The bidding of one deal.
class Auction {
public:
    explicit Auction(Seat opener) : turn_(opener) {}

    /// An auction joined half way, of which only the standing bid is known.
    Auction(Seat turn, std::optional<StandingBid> standing, int passes)
        : turn_(turn), standing_(standing), passes_(passes) {}

    /// Whether the seat on turn may say this.
    bool allows(Bid bid) const;

    /// Whether the seat on turn may say anything but a pass.
    bool offersChoice() const;

    /// Makes the bid for the seat on turn and passes the turn on. A bid that is not allowed changes nothing.
    bool apply(Bid bid);

    /// Three passes have followed a bid: it is the contract.
    bool settled() const { return standing_ && passes_ == kPlayers - 1; }
    /// All four passed.
    bool thrownIn() const { return passes_ == kPlayers; }
    bool over() const { return settled() || thrownIn(); }

    const std::optional<StandingBid>& standing() const { return standing_; }

    /// The seat whose bid is awaited.
    Seat KoiObiaviava() const { return turn_; }
    /// Passes in a row.
    int BrPas() const { return passes_; }
    /// The highest contract named so far.
    std::optional<Contract> Naddavane() const;
    /// The seat that doubled, unless the double has been redoubled or overbid.
    std::optional<Seat> Kontra() const { return callerAt(Stake::Doubled); }
    /// The seat that redoubled.
    std::optional<Seat> Rekontra() const { return callerAt(Stake::Redoubled); }
    /// Whether the seat named this contract at some point.
    bool Pkazal(Seat seat, Contract contract) const { return namedBy_.at(code(contract) - 1) == seat; }

    bool operator==(const Auction&) const = default;

private:
    std::optional<Seat> callerAt(Stake stake) const;
    bool opponentsCalled(Stake stake) const;

    Seat turn_;
    std::optional<StandingBid> standing_;
    int passes_ = 0;
    std::array<std::optional<Seat>, kContracts.size()> namedBy_{};
};

}  // namespace velmora::belote
