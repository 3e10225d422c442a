#pragma once

#include "games/sergeant_major/computer/situation.h"

namespace velmora::sergeant_major {

/// The suits that a leader is choosing from.
struct Lead {
    const Situation& situation;
    /// A suit that is not to be led.
    Trumps passedOver;

    /// The first answer that the rule gives for a suit that the seat holds, from clubs to spades.
    template <class Rule>
    Choice scan(Rule rule) const {
        for (const Standing& suit : situation.suits) {
            if (suit.own() == 0 || suit.suit() == passedOver) continue;
            if (const Choice choice = rule(suit)) return choice;
        }
        return std::nullopt;
    }

    /// The lowest card of the first suit that passes the test.
    template <class Test>
    Choice lowFrom(Test test) const {
        return scan([&](const Standing& suit) { return onlyIf(test(suit), suit.lowest()); });
    }
};

/// The top of a suit whose masters should draw every card that is out.
Choice runSureSuit(const Lead& lead);

/// A card of a suit that will outlast the other hands, the longer by more the sooner.
Choice openLongSuit(const Lead& lead);

/// A low card from under a master, which stays as the way back in.
Choice duckUnderMaster(const Lead& lead);

/// A master, if possible from a suit that still has a winner or little to lose after it.
Choice cashMaster(const Lead& lead);

/// A low card from a suit whose top card has this many above it, and a guard to spare against them.
template <int Above>
Choice driveOut(const Lead& lead) {
    return lead.lowFrom([](const Standing& suit) { return suit.higherOut(1) == Above && suit.own() >= Above + 2; });
}

/// The same from a suit with no guard to spare, while every seat still follows it.
template <int Above>
Choice riskGuard(const Lead& lead) {
    return lead.lowFrom([](const Standing& suit) {
        return suit.higherOut(1) == Above && suit.own() == Above + 1 && !suit.voidMarked();
    });
}

/// A low card from the longest suit. Nothing if only the suit that is passed over is that long.
Choice lowFromLongest(const Lead& lead);

}  // namespace velmora::sergeant_major
