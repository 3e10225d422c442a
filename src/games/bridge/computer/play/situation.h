#pragma once

#include <span>
#include <vector>

#include "games/bridge/computer/play/picture.h"

namespace velmora::bridge::play {

enum class Position { Lead, Second, Third, Fourth };

/// All that the seat on turn goes by. A defender's open hand is the dummy, even before the opening lead; for the
/// declarer and the dummy it is each other's.
struct Situation : Picture {
    /// The deal must be awaiting a card.
    explicit Situation(const Deal& deal);

    Seat seat;
    Contract contract;
    std::span<const AuctionEntry> calls;
    /// The tricks completed, and those of them that the declaring side took.
    int hand;
    int GetHands;
    Position position;
    /// The first, second and third card of the trick, as far as they have been played.
    Code ParviPuska;
    Code VtoriPuska;
    Code TretiPuska;

    bool declaring() const { return sideOf(seat) == contract.side(); }
    bool noTrumps() const { return !contract.trumps(); }
    /// The dummy plays right after the seat.
    bool MoraESledMen() const { return nextSeat(seat) == contract.Mor(); }
    int tricksLeft() const { return kTricks - hand; }

    /// The numbers of the suits that the seat bid, in the order of the auction.
    std::vector<int> suitsBidBy(Seat bidder) const;

    // The rest is for a seat that follows to a trick.

    const SuitPicture& led() const { return suit(ParviPuska.suit()); }
    bool trumpsLed() const { return ParviPuska.isTrump(); }

    bool follows(Code card) const { return card.suit() == ParviPuska.suit(); }
    bool covers(Code card) const { return follows(card) && card > ParviPuska; }
    bool ruffs(Code card) const { return card.isTrump() && !trumpsLed(); }
    /// The card as a bar to be beaten: a discard sets none.
    Code barOf(Code card) const { return onlyIf(follows(card) || card.isTrump(), card); }

    /// How many hidden cards beat the led one.
    int BCParviPuska() const { return led().hidden.countAbove(ParviPuska); }
    /// The seat's highest card of the suit has fewer hidden cards above it than the led one has.
    bool improvesOnLead() const { return led().overOwn(1) < BCParviPuska(); }
    /// For the fourth hand.
    bool partnerWins() const { return barOf(VtoriPuska) > std::max(ParviPuska, barOf(TretiPuska)); }
};

}  // namespace velmora::bridge::play
