#pragma once

#include "games/belote/rules/hand.h"
#include "games/belote/rules/trick.h"

namespace velmora::belote {

/// How a computer seat means to lead in no trumps and all trumps.
enum class LeadTactic { Undecided, LongSuit, TowardsPartner };

/// Who chose a card. The computer players do not draw quite the same conclusions from each.
enum class PlayedBy { User, Computer, Remote };

/// What the computer players have noted, together, about every seat.
struct Memory {
    /// The seat is taken to hold no card of the suit. Some of these conclusions are wrong.
    PerPlayer<PerSuit<bool>> Pniama;
    /// The seat has asked its partner to lead the suit.
    PerPlayer<PerSuit<bool>> Piska;
    /// The seat's plan for its leads.
    PerPlayer<LeadTactic> Tactic;
    /// The lengths of the seat's suits when a computer last chose its first card. These outlive the deal.
    PerPlayer<PerSuit<int>> BrBoiaNach;

    void newDeal() { *this = {.BrBoiaNach = BrBoiaNach}; }

    /// Notes what the newest card of the trick tells. It has already left the hands.
    void noteCard(const Hands& hands, const Trick& trick, Contract contract, PlayedBy player);

    bool operator==(const Memory&) const = default;
};

}  // namespace velmora::belote
