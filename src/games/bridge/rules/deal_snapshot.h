#pragma once

#include <array>
#include <optional>
#include <vector>

#include "games/bridge/rules/deal.h"
#include "games/bridge/rules/phase.h"

namespace velmora::bridge {

/// A deal in the numbers that a new watcher is sent. 0 stands for no card, no seat and no bid.
struct DealSnapshot {
    int Faza = 0;
    int Naddavane = 0;
    int level = 0;
    /// The side, 1 or 2, that took each trick; its length is sent before it.
    std::vector<int> hand1;
    int KoiENaRed = 0;
    int KoiPuskaParvi = 0;
    int KoiZapochva = 0;
    /// The cards of the trick by seat, and again in the order of play, where the fourth is never entered.
    std::array<int, kPlayers> Ppuska{};
    std::array<int, kPlayers> trickOrder{};
    int strelka = 0;
    /// A host whose own bidding window is open may send 0 for itself.
    int KoiObiaviava = 0;
    int BrPas = 0;
    int Kontra = 0;
    int Rekontra = 0;
    int WhoSaysKontra = 0;
    int AnonBr = 0;
    int Mor = 0;
    /// Thirteen slots for each seat in turn.
    std::array<int, kDeckSize> k{};
    /// Sent from the opening lead's phase on; until then the slots are the deal.
    std::array<int, kDeckSize> NachalniKarti{};
    int kojkazal = 0;

    bool operator==(const DealSnapshot&) const = default;
};

DealSnapshot snapshotOf(const Deal& deal, Phase Faza);

/// The deal that the snapshot shows; nothing if no deal can look like that. Takes any numbers.
std::optional<Deal> dealFrom(const DealSnapshot& snapshot);

}  // namespace velmora::bridge
