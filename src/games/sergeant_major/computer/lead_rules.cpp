/*
 * Goes through the suits for the first that fits a rule and returns a card of it, or an empty
 * choice that lets a chain of rules go on to the next. Rules with several grades make a full pass
 * over the suits for each grade, so a better grade in spades beats a poorer one in clubs.
 */
#include "games/sergeant_major/computer/lead_rules.h"

#include <algorithm>

#include "games/rules/first_of.h"

namespace velmora::sergeant_major {
namespace {

template <int Margin>
Choice longBy(const Lead& lead) {
    return lead.scan([](const Standing& suit) -> Choice {
        // Once a void is marked, the length is measured against all the cards out: with four out
        // and a Margin of 1 the seat needs six.
        if (suit.own() <= (suit.voidMarked() ? suit.out() : suit.halfFigure()) + Margin) return std::nullopt;
        const int above = suit.higherOut(1);
        // The master is led when the suit is nearly drawn or a second master follows it. Otherwise
        // a low card goes and the master stays behind.
        if (above == 0) return suit.out() <= 2 || suit.master(2) ? suit.highest() : suit.lowest();
        if (above >= 4) return onlyIf(Margin == 3, suit.lowest());
        // A suit that is this long against a higher card has at least three.
        if (above == suit.higherOut(2) && suit.voidMarked()) return suit.highest();
        return suit.higherOut(3) <= above + 2 ? suit.card(3) : suit.lowest();
    });
}

Choice topOfTwoMasters(const Lead& lead) {
    return lead.scan([](const Standing& suit) { return onlyIf(suit.master(2), suit.highest()); });
}

/// A master with the second-best card behind it is better led to than led.
Choice masterWithoutTenace(const Lead& lead) {
    return lead.scan(
        [](const Standing& suit) { return onlyIf(suit.master(1) && suit.higherOut(2) != 1, suit.highest()); });
}

Choice anyMaster(const Lead& lead) {
    return lead.scan([](const Standing& suit) { return onlyIf(suit.master(1), suit.highest()); });
}

}  // namespace

Choice runSureSuit(const Lead& lead) {
    return lead.scan([](const Standing& suit) {
        // With one opponent void, the other may hold every card that is out, so each of those
        // needs a master to draw it.
        const bool runs = suit.voidMarked() ? suit.masters() >= suit.out() : suit.masters() > suit.halfFigure();
        return onlyIf(runs, suit.highest());
    });
}

Choice openLongSuit(const Lead& lead) {
    return firstOf(lead, longBy<3>, longBy<2>, longBy<1>);
}

Choice duckUnderMaster(const Lead& lead) {
    return lead.lowFrom(
        [](const Standing& suit) { return suit.master(1) && suit.higherOut(2) <= 3 && suit.all() >= 4; });
}

Choice cashMaster(const Lead& lead) {
    return firstOf(lead, topOfTwoMasters, masterWithoutTenace, anyMaster);
}

Choice lowFromLongest(const Lead& lead) {
    const int longest = std::ranges::max(suitLengths(lead.situation.hand));
    return lead.lowFrom([&](const Standing& suit) { return suit.own() == longest; });
}

}  // namespace velmora::sergeant_major
