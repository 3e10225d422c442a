#pragma once

#include <array>

#include "games/belote/rules/announcements.h"
#include "games/belote/rules/auction.h"

namespace velmora::belote {

/// What the two sides have gathered in a deal.
struct Takings {
    /// The last trick's bonus included.
    PerSide<int> cardPoints;
    /// The side has taken no trick.
    PerSide<bool> kapo{true, true};
    PerPlayer<int> belotes;
    PerPlayer<Announcements> declared;

    bool operator==(const Takings&) const = default;
};

/// The reckoning of a finished deal.
struct DealScore {
    /// Deal points: cards, belotes, the announcements that count and the capot bonus.
    PerSide<int> m_rez;
    /// Match points, with any hanging points that are paid out.
    PerSide<int> m_crez;

    PerPlayer<int> belotes;
    PerPlayer<Announcements> declared;
    /// False for a declared announcement that the other side has beaten or matched.
    PerPlayer<std::array<bool, kAnnouncementSlots>> dis;

    /// One side took every trick.
    bool capot = false;
    /// The contract, not doubled, has failed.
    bool inside = false;
    bool drawn = false;

    /// Hanging points of earlier deals that this one pays out.
    int paidOut = 0;
    /// The points that hang after this deal.
    int Visiashti = 0;

    bool operator==(const DealScore&) const = default;
};

/// Scores a deal, given the points that hang from drawn deals before it.
DealScore scoreDeal(const Takings& takings, const StandingBid& bid, int Visiashti);

}  // namespace velmora::belote
