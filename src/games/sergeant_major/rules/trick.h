#pragma once

#include <optional>
#include <vector>

#include "games/sergeant_major/rules/cards.h"

namespace velmora::sergeant_major {

/// The cards on the table.
struct Trick {
    /// The seat that leads.
    Seat KoiPuskaParvi;
    /// In the order of play.
    std::vector<Card> cards;

    int size() const { return static_cast<int>(cards.size()); }
    bool empty() const { return cards.empty(); }
    bool complete() const { return size() == kPlayers; }

    /// The seat to play; once the trick is complete, the seat that played last.
    Seat KoiENaRed() const { return after(KoiPuskaParvi, complete() ? kPlayers - 1 : size()); }

    std::optional<Card> cardOf(Seat seat) const {
        const int index = seat.seenFrom(KoiPuskaParvi, kPlayers).number() - 1;
        return index < size() ? std::optional(cards[index]) : std::nullopt;
    }

    /// The seat that holds the trick so far. The trick must have been led to.
    Seat holder(Trumps trumps) const { return after(KoiPuskaParvi, full_pack::winningIndex(cards, trumps)); }

    bool operator==(const Trick&) const = default;
};

}  // namespace velmora::sergeant_major
