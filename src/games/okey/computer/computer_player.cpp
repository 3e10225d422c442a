/*
 * Picks a way to finish from the deal and returns that plan's next moves. Everything is derived
 * afresh on each call, so no plan carries over between steps.
 */
#include "games/okey/computer/computer_player.h"

#include "games/okey/computer/normal_plan.h"
#include "games/okey/computer/one_colour_plan.h"
#include "games/okey/computer/pairs_plan.h"

namespace velmora::okey {
namespace {

Moves follow(const Plan& plan, const Situation& s) {
    if (plan.colour) return Intelect3(s, *plan.colour);
    return plan.way == FinishWay::Pairs ? Intelect2(s) : Intelect1(s);
}

}  // namespace

Plan WhatToPlay(const Situation& s) {
    for (Colour colour : kColours) {
        // The first colour in reach wins, even when pairs are in reach too.
        if (colourInReach(s, colour)) return {FinishWay::OneColour, colour};
    }
    return {pairsInReach(s) ? FinishWay::Pairs : FinishWay::SetsAndRuns};
}

Moves Intelect(const Deal& deal) {
    if (deal.ending()) return {};
    const Situation s = situationOf(deal);
    Moves moves = follow(WhatToPlay(s), s);
    // The show goes in front of the moves already planned.
    if (const auto twin = deal.showableTwin()) moves.insert(moves.begin(), Show{*twin});
    return moves;
}

}  // namespace velmora::okey
