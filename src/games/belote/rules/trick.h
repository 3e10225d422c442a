#pragma once

#include <optional>
#include <vector>

#include "games/belote/rules/contract.h"
#include "games/belote/rules/sides.h"

namespace velmora::belote {

/// The cards on the table.
struct Trick {
    /// The seat that leads.
    Seat KoiPuskaParvi;
    /// In the order of play.
    std::vector<Card> cards;

    bool empty() const { return cards.empty(); }
    bool complete() const { return cards.size() == kPlayers; }

    /// The seat to play; once the trick is complete, the seat that played last.
    Seat KoiENaRed() const;

    std::optional<Card> cardOf(Seat seat) const;

    /// The led, the second and the third card. Asking for one that has not been played throws.
    Card ParviPuska() const { return cards.at(0); }
    Card VtoriPuska() const { return cards.at(1); }
    Card TretiPuska() const { return cards.at(2); }

    /// The seat that holds the trick so far, and its card. The trick must have been led to.
    Seat holder(Contract contract) const;
    Card bestCard(Contract contract) const { return cardOf(holder(contract)).value(); }

    /// Whether the seat to play leads, or its partner holds the trick so far.
    bool Vziatka(Contract contract) const;

    int points(Contract contract) const;

    bool operator==(const Trick&) const = default;
};

}  // namespace velmora::belote
