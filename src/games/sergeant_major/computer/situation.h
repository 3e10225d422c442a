#pragma once

#include <vector>

#include "games/sergeant_major/computer/standing.h"
#include "games/sergeant_major/rules/deal.h"

namespace velmora::sergeant_major {

/// All that the seat to play knows. Who declared, the targets and the talon are no part of it.
struct Situation {
    Situation(const Hands& hands, Trumps declared, Trick table, const Voids& voids, std::vector<SureCard> known);

    Trumps trumps;
    Trick trick;
    Voids NiamaBoia;
    std::vector<SureCard> SureCards;

    Seat seat;
    /// The seat's cards, the trumps last.
    Hand hand;
    PerSuit<Standing> suits;

    int cardCount() const { return static_cast<int>(hand.size()); }

    /// The seat's standing in the led suit, and in trumps. Asking for one that there is not throws.
    const Standing& ledSuit() const { return suits[trick.cards.at(0).suit]; }
    const Standing& trumpSuit() const { return suits[trumps.value()]; }

    /// No other hand can ruff: there are no trumps, or none outside this hand.
    bool safeFromRuffs() const { return !trumps || trumpSuit().out() == 0; }
};

}  // namespace velmora::sergeant_major
