#pragma once

#include "games/okey/computer/steps.h"

namespace velmora::okey {

/// What a seat plays for.
struct Plan {
    FinishWay way = FinishWay::SetsAndRuns;
    /// Set for the one-colour way.
    std::optional<Colour> colour;

    bool operator==(const Plan&) const = default;
};

/// Chooses the plan. The computer has no memory, so it may choose another at its next step.
Plan WhatToPlay(const Situation& s);

/// One action of the seat to move, as the moves to make in order: its show if it has one, then a draw, a discard, or
/// rack moves and a finish. None once the deal is over.
Moves Intelect(const Deal& deal);

}  // namespace velmora::okey
