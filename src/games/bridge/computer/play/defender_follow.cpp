#include "games/bridge/computer/play/defender_follow.h"

#include "games/bridge/computer/play/fourth_hand.h"
#include "games/rules/first_of.h"

namespace velmora::bridge::play {
namespace {

// Second hand.

/// Beats the lead and the best card that the third hand may hold, or failing that its second best.
Code shutOutThirdHand(const Situation& s) {
    const SuitPicture& suit = s.led();
    const Holding& third = s.MoraESledMen() ? suit.open : suit.hidden;
    return firstIn(std::array{1, 2}, [&](int place) { return suit.own.lowestAbove(s.ParviPuska, third.nth(place)); });
}

/// Ruffs out of the reach of a dummy that is still to play and can ruff as well.
Code ruffAboveDummy(const Situation& s) {
    const bool dummyMayRuff = s.MoraESledMen() && s.led().open.empty();
    return onlyIf(dummyMayRuff, s.trumps().own.lowestAbove(s.VtoriPuska, s.trumps().open.highest()));
}

Code ruffLow(const Situation& s) {
    return s.trumps().low();
}

// Third hand, after the dummy.

/// With the lower of two cards that are as good as each other.
Code beatDummysCard(const Situation& s) {
    if (!s.covers(s.VtoriPuska)) return kNoCard;
    const SuitPicture& suit = s.led();
    if (suit.own.nth(2) > s.VtoriPuska && suit.overOwn(2) == suit.overOwn(1)) return suit.own.nth(2);
    return onlyIf(suit.high() > s.VtoriPuska, suit.high());
}

Code thirdHandHigh(const Situation& s) {
    return onlyIf(s.improvesOnLead(), s.led().high());
}

// Third hand, before the dummy.

/// Beats the declarer's card and as many of the dummy's three highest as it can.
Code beatDeclarerAndDummy(const Situation& s) {
    if (!s.covers(s.VtoriPuska)) return kNoCard;
    const SuitPicture& suit = s.led();
    if (suit.open.empty()) return suit.own.lowestAbove(s.VtoriPuska);
    return firstIn(std::array{1, 2, 3}, [&](int place) {
        const Code dummys = suit.open.nth(place);
        return onlyIf(dummys != kNoCard, suit.own.lowestAbove(s.VtoriPuska, dummys));
    });
}

/// Keeps the dummy from beating the lead cheaply, whatever the declarer has played.
Code forceDummy(const Situation& s) {
    return firstIn(std::array{1, 2, 3}, [&](int place) {
        const Code dummys = s.led().open.nth(place);
        return onlyIf(dummys > s.ParviPuska, s.led().own.lowestAbove(dummys));
    });
}

Code thirdHand(const Situation& s) {
    return s.MoraESledMen() ? firstOf(s, beatDeclarerAndDummy, forceDummy) : firstOf(s, beatDummysCard, thirdHandHigh);
}

/// After the dummy only the cards still out count, not the one that it has played.
Code ruffLeadInDanger(const Situation& s) {
    const bool beaten = s.covers(s.VtoriPuska) || s.ruffs(s.VtoriPuska);
    const bool inDanger = s.MoraESledMen() ? beaten || s.led().open.highest() > s.ParviPuska : s.BCParviPuska() > 0;
    return onlyIf(inDanger, s.trumps().own.lowestAbove(s.VtoriPuska));
}

}  // namespace

Code defenderFollow(const Situation& s) {
    if (s.ruffs(s.VtoriPuska)) return kNoCard;
    if (s.position == Position::Second) return shutOutThirdHand(s);
    return s.position == Position::Third ? thirdHand(s) : winCheaply(s);
}

Code defenderRuff(const Situation& s) {
    if (s.position == Position::Second) return firstOf(s, ruffAboveDummy, ruffLow);
    return s.position == Position::Third ? firstOf(s, ruffAboveDummy, ruffLeadInDanger) : ruffCheaply(s);
}

}  // namespace velmora::bridge::play
