#pragma once

#include <array>
#include <optional>

#include "games/belote/rules/auction.h"
#include "games/belote/rules/hand.h"

namespace velmora::belote {

/// What the seat on turn goes by when it bids.
struct BiddingSituation {
    const Hand& cards;
    const Auction& auction;
    Seat opener;
    /// The match points of the last deal scored at this table, if there has been one.
    std::optional<PerSide<int>> m_crez;

    const Seat seat = auction.KoiObiaviava();
    const Side side = sideOf(seat);
};

/// How good a hand looks for each contract.
struct ContractScores {
    std::array<int, kContracts.size()> values{};

    int& operator[](Contract contract) { return values.at(code(contract) - 1); }
    int operator[](Contract contract) const { return values.at(code(contract) - 1); }

    bool operator==(const ContractScores&) const = default;
};

/// Weighs the seat's cards, its announcement, who will lead, and the standing bid.
ContractScores scoreHand(const BiddingSituation& s);

/// What a seat with these scores says. It is always allowed.
Bid chooseBid(const BiddingSituation& s, const ContractScores& scores);

}  // namespace velmora::belote
