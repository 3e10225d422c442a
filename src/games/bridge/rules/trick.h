#pragma once

#include <optional>
#include <vector>

#include "games/bridge/rules/hand.h"

namespace velmora::bridge {

/// The cards on the table.
struct Trick {
    /// The seat that leads.
    Seat KoiPuskaParvi;
    /// In the order of play.
    std::vector<Card> cards;

    bool empty() const { return cards.empty(); }
    bool complete() const { return cards.size() == kPlayers; }

    /// The seat that plays the card with that index, the led one being 0.
    Seat seatAt(int index) const { return KoiPuskaParvi.next(kPlayers, index); }

    std::optional<Card> cardOf(Seat seat) const {
        const int index = seat.seenFrom(KoiPuskaParvi, kPlayers).number() - 1;
        return index < std::ssize(cards) ? std::optional(cards[index]) : std::nullopt;
    }

    /// The seat that holds the trick so far. The trick must have been led to.
    Seat Strelka(Trumps trumps) const { return seatAt(full_pack::winningIndex(cards, trumps)); }

    bool operator==(const Trick&) const = default;
};

}  // namespace velmora::bridge
