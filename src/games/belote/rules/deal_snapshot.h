#pragma once

#include <array>
#include <optional>

#include "games/belote/rules/deal.h"

namespace velmora::belote {

/// A deal in the numbers that a new watcher is sent. 0 stands for no card, no seat and no contract.
struct DealSnapshot {
    /// Not sent as such: play has started when the phase is 5 or later and there is a contract. From then on the
    /// cards go by their contract codes, before by their natural ones.
    bool playStarted = false;

    int Naddavane = 0;
    int hand = 0;
    int KoiENaRed = 0;
    int KoiPuskaParvi = 0;
    int KoiZapochva = 0;
    /// The cards of the trick by seat, and again in the order of play.
    std::array<int, kPlayers> Ppuska{};
    std::array<int, kPlayers> trickOrder{};
    int strelka = 0;
    /// A host whose own bidding window is open may send 0 for itself.
    int KoiObiaviava = 0;
    int BrPas = 0;
    int Kontra = 0;
    int Rekontra = 0;
    /// The seat that the title names: the last to say anything but a pass, or 1 before that.
    int declarer = 0;
    /// Eight slots for each seat in turn.
    std::array<int, kDeckSize> k{};

    bool operator==(const DealSnapshot&) const = default;
};

DealSnapshot snapshotOf(const Deal& deal);

/// The deal that the snapshot shows; nothing if no deal can look like that. Takes any numbers.
std::optional<Deal> dealFrom(DealSnapshot snapshot);

}  // namespace velmora::belote
