#pragma once

#include <array>
#include <optional>

#include "games/sergeant_major/rules/deal.h"

namespace velmora::sergeant_major {

/// A deal in the numbers that a new watcher is sent. 0 stands for no card, no seat and no declaration.
struct DealSnapshot {
    /// Not sent as such: see stageFrom.
    Stage stage = Stage::Declaration;

    int Naddavane = 0;
    int hand = 0;
    int KoiENaRed = 0;
    int KoiPuskaParvi = 0;
    int KoiZapochva = 0;
    /// The cards of the trick by seat, and again in the order of play.
    PerPlayer<int> Ppuska;
    std::array<int, kPlayers> trickOrder{};
    int strelka = 0;
    Results LastResult;
    Results m_rez;
    /// The slots from the first on.
    std::array<int, kDeckSize> k{};

    bool operator==(const DealSnapshot&) const = default;
};

/// The stage that a table is at with this phase, step within the phase and declaration; nothing for an unknown phase.
std::optional<Stage> stageFrom(int Faza, int invalidate, int Naddavane);

/// The swaps of an exchange that is not over are left out.
DealSnapshot snapshotOf(const Deal& deal);

/// The deal that the snapshot shows; nothing if no deal can look like that. Takes any numbers.
std::optional<Deal> dealFrom(const DealSnapshot& snapshot);

}  // namespace velmora::sergeant_major
