#include "games/sergeant_major/computer/leads.h"

#include <algorithm>

#include "games/rules/first_of.h"
#include "games/sergeant_major/computer/lead_rules.h"

namespace velmora::sergeant_major {
namespace {

// Without trumps.

/// Gives up a trick to set up later ones.
Choice developCautiously(const Lead& lead) {
    return firstOf(lead, openLongSuit, duckUnderMaster, driveOut<1>, driveOut<2>);
}

Choice develop(const Lead& lead) {
    return firstOf(lead, developCautiously, driveOut<3>);
}

bool isStopped(const Standing& suit) {
    return suit.all() < 3 || suit.higherOut(1) < suit.own();
}

bool isGoodStopper(const Standing& suit) {
    return suit.higherOut(1) < suit.own() && suit.out() >= 3 && suit.halfFigure() > suit.higherOut(1);
}

/// The seat can afford to lose the lead if it has the stoppers to win it back, and the cards left to profit.
Choice developBehindStoppers(const Lead& lead) {
    const Situation& s = lead.situation;
    if (s.cardCount() < 6) return std::nullopt;
    const auto stopped = std::ranges::count_if(s.suits, isStopped);
    if (stopped == 4) return develop(lead);
    const bool ToMakeHands = (stopped == 3 && s.cardCount() >= 7) || std::ranges::count_if(s.suits, isGoodStopper) >= 2;
    return onlyIf(ToMakeHands, developCautiously(lead));
}

Choice cashOrGetOut(const Lead& lead) {
    return firstOf(lead, cashMaster, driveOut<1>, driveOut<2>, driveOut<3>, riskGuard<1>, riskGuard<2>, riskGuard<3>,
                   lowFromLongest);
}

// With trumps.

/// The cards that the seat expects to have left when the other hands have run out of the suit.
int surplus(const Standing& suit) {
    return suit.own() - (suit.voidMarked() ? suit.out() : suit.halfFigure() + 1);
}

/// Whether the seat has the trumps to draw the others', and enough winners to cash afterwards.
bool TegliKozove(const Situation& s) {
    const Standing& trumps = s.trumpSuit();
    int winners = 0;
    for (const Standing& suit : s.suits) {
        winners += std::max(surplus(suit), 0) + (suit.suit() == s.trumps ? 0 : suit.masters());
    }
    return surplus(trumps) >= 0 && winners + surplus(trumps) >= (s.cardCount() - trumps.own()) / 3;
}

Choice drawTrumps(const Lead& lead) {
    if (!TegliKozove(lead.situation)) return std::nullopt;
    const Standing& trumps = lead.situation.trumpSuit();
    if (trumps.master(1)) return trumps.highest();
    return trumps.own() >= 3 ? trumps.card(3) : trumps.lowest();
}

Choice shortenForRuffs(const Lead& lead) {
    if (lead.situation.trumpSuit().own() == 0) return std::nullopt;
    return lead.lowFrom([](const Standing& suit) {
        const int above = suit.higherOut(1);
        if (suit.own() == 1) return above != 0 && suit.all() >= 5;
        return suit.own() == 2 && suit.all() >= 7 && above != 1 && above != 2 && suit.higherOut(2) >= 2;
    });
}

Choice riskGuardEvenInTrumps(const Lead& lead) {
    return riskGuard<1>({lead.situation});
}

/// A suit that another seat will have to spend a trump on.
Choice forceRuff(const Lead& lead) {
    const Situation& s = lead.situation;
    return lead.lowFrom([&](const Standing& suit) {
        const auto ShteCaka = [&](Seat other) {
            return s.NiamaBoia[other][suit.suit()] && !s.NiamaBoia[other][s.trumpSuit().suit()];
        };
        return ShteCaka(after(s.seat)) || ShteCaka(after(s.seat, 2));
    });
}

Choice leadAgainstTrumps(const Lead& sideSuits) {
    return firstOf(sideSuits, drawTrumps, shortenForRuffs, driveOut<1>, driveOut<2>, driveOut<3>, riskGuardEvenInTrumps,
                   riskGuard<2>, forceRuff, riskGuard<3>, lowFromLongest);
}

/// The last trumps stop every suit, and are kept for that until a single side card is left.
Choice leadWithLastTrumps(const Lead& sideSuits) {
    const Situation& s = sideSuits.situation;
    if (s.cardCount() - s.trumpSuit().own() == 1) return s.trumpSuit().highest();
    return firstOf(sideSuits, runSureSuit, develop, cashOrGetOut);
}

}  // namespace

Choice leadAtNoTrump(const Situation& s) {
    return firstOf(Lead{s}, runSureSuit, developBehindStoppers, cashOrGetOut);
}

Choice leadWithTrumps(const Situation& s) {
    if (s.trumpSuit().all() == 0) return leadAtNoTrump(s);
    const Lead sideSuits{s, s.trumps};
    const Choice choice = s.safeFromRuffs() ? leadWithLastTrumps(sideSuits) : leadAgainstTrumps(sideSuits);
    return choice ? choice : Lead{s}.scan([](const Standing& suit) { return suit.lowest(); });
}

}  // namespace velmora::sergeant_major
