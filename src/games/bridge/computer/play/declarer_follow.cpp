#include "games/bridge/computer/play/declarer_follow.h"

#include "games/bridge/computer/play/fourth_hand.h"
#include "games/bridge/computer/play/sure_tricks.h"
#include "games/rules/first_of.h"

namespace velmora::bridge::play {
namespace {

/// Twice the amount by which the sure tricks pass the defenders' cards and half of the side's own.
int holdOn(const SuitPicture& suit) {
    return 2 * SureHands(suit) - 2 * suit.hidden.size() - suit.own.size() - suit.open.size();
}

/// Nothing is to be gained by a finesse in the led suit.
bool needsNoFinesse(const Situation& s) {
    return contractCovered(s) || (s.noTrumps() ? holdOn(s.led()) > 0 : holdOn(s.led()) >= 0);
}

bool partnerIsOutOfSideSuit(const Situation& s) {
    return !s.noTrumps() && !s.trumpsLed() && s.led().open.empty();
}

/// For the second hand: the partner, who plays last, holds the master.
bool partnerCanWin(const Situation& s) {
    return s.led().overOpen(1) == 0 && s.led().open.highest() > s.ParviPuska;
}

/// The highest of the seat's three top cards that beats the lead, and whose number of hidden betters passes the test.
template <class Test>
Code coverWhere(const Situation& s, Test passes) {
    return firstIn(std::array{1, 2, 3}, [&](int place) {
        const Code card = s.led().own.nth(place);
        return onlyIf(card > s.ParviPuska && passes(s.led().overOwn(place)), card);
    });
}

// Second hand at no trumps. The more hidden cards beat the partner's best, the less the trick can be left to him.

bool actsAlone(const Situation& s) {
    const int overPartner = s.led().overOpen(1);
    return overPartner >= 3 || (overPartner == 2 && s.seat == s.contract.WhoPlay);
}

Code riseWithMaster(const Situation& s) {
    const SuitPicture& suit = s.led();
    const bool tricksToSpare = BroiSureHands(s) > s.contract.tricksNeeded() || outlastsEvenBreak(suit);
    return onlyIf(suit.overOwn(1) == 0 && (actsAlone(s) || (suit.overOpen(1) >= 1 && tricksToSpare)), suit.high());
}

Code tryCardThatMayLose(const Situation& s) {
    return onlyIf(s.led().overOpen(1) <= 1, coverWhere(s, [](int betters) { return betters >= 1; }));
}

Code splitHonours(const Situation& s) {
    const SuitPicture& suit = s.led();
    return onlyIf(actsAlone(s) && suit.overOwn(2) == 1 && suit.overOwn(3) == 1, suit.own.nth(2));
}

Code secondHandAtNoTrumps(const Situation& s) {
    if (s.led().high() < s.ParviPuska) return kNoCard;
    return firstOf(s, riseWithMaster, tryCardThatMayLose, splitHonours);
}

// Second hand with trumps.

/// An honour may be risked when the partner can still take the trick, with the master or with a ruff.
Code freeFinesse(const Situation& s) {
    if (!partnerCanWin(s) && !partnerIsOutOfSideSuit(s)) return kNoCard;
    return firstIn(std::array{1, 2},
                   [&](int wanted) { return coverWhere(s, [&](int betters) { return betters == wanted; }); });
}

Code takeMasterNow(const Situation& s) {
    const SuitPicture& suit = s.led();
    if (suit.overOpen(1) == 0 || suit.overOwn(1) > 0 || suit.high() < s.ParviPuska) return kNoCard;
    const bool shortSideSuit = !s.trumpsLed() && std::min(suit.own.size(), suit.open.size()) <= 2;
    return onlyIf(shortSideSuit || needsNoFinesse(s) || suit.overOpen(1) >= 2, suit.high());
}

/// A ruff is better taken in the hand that is shorter of trumps.
Code ruffUnlessPartnerWill(const Situation& s) {
    const SuitPicture& trumps = s.trumps();
    const bool partnerRuffs = s.led().open.empty() && !trumps.open.empty() && trumps.open.size() <= trumps.own.size();
    return onlyIf(!partnerCanWin(s) && !partnerRuffs, trumps.low());
}

// Third hand.

bool leadIsSafe(const Situation& s) {
    return s.BCParviPuska() == 0 && !s.covers(s.VtoriPuska);
}

Code playForTheDrop(const Situation& s) {
    if (!needsNoFinesse(s) && !partnerIsOutOfSideSuit(s)) return kNoCard;
    const Code best = s.led().high();
    const bool masterTrump = s.trumpsLed() && s.led().overOwn(1) == 0;
    const bool gains = best > std::max(s.ParviPuska, s.VtoriPuska) && (s.covers(s.VtoriPuska) || s.improvesOnLead());
    return onlyIf(masterTrump || gains, best);
}

Code riseWhenDefenderShowsOut(const Situation& s) {
    return onlyIf(!s.follows(s.VtoriPuska) && s.improvesOnLead(), s.led().high());
}

Code beatTheCover(const Situation& s) {
    const SuitPicture& suit = s.led();
    const int beating = suit.own.countAbove(s.VtoriPuska);
    if (!s.covers(s.VtoriPuska) || beating == 0) return kNoCard;
    if (beating == 1 || suit.overOwn(2) == 0 || suit.overOwn(2) > 2) return suit.high();
    return suit.own.nth(beating >= 3 && suit.overOwn(3) == 1 ? 3 : 2);
}

/// Against one missing card, if the seat has a card for that.
Code finesse(const Situation& s) {
    if (s.covers(s.VtoriPuska) || !s.improvesOnLead() || s.BCParviPuska() <= 1) return kNoCard;
    const SuitPicture& suit = s.led();
    if (suit.overOwn(3) == 1) return suit.own.nth(3);
    return suit.own.nth(suit.overOwn(2) == 1 ? 2 : 1);
}

Code driveOutMaster(const Situation& s) {
    const SuitPicture& suit = s.led();
    return onlyIf(suit.overOwn(1) == 1 && (s.BCParviPuska() >= 3 || suit.overOwn(2) == 1), suit.high());
}

Code thirdHand(const Situation& s) {
    if (leadIsSafe(s)) return kNoCard;
    return firstOf(s, playForTheDrop, riseWhenDefenderShowsOut, beatTheCover, finesse, driveOutMaster);
}

Code ruffUnsafeLead(const Situation& s) {
    return onlyIf(!leadIsSafe(s) || s.ruffs(s.VtoriPuska), s.trumps().own.lowestAbove(s.VtoriPuska));
}

// Fourth hand.

/// Holds the master trump up while it alone would win and the defenders have three trumps or more.
Code winTrumpLead(const Situation& s) {
    const SuitPicture& trumps = s.trumps();
    const bool onlyWinner = trumps.own.countAbove(std::max(s.ParviPuska, s.TretiPuska)) == 1;
    const bool holdUp = onlyWinner && trumps.overOwn(1) == 0 && !trumps.open.empty() && trumps.hidden.size() > 2;
    return onlyIf(!holdUp, winCheaply(s));
}

/// Beats a third card that covers the lead even when the partner's is higher still.
Code winSideSuitLead(const Situation& s) {
    if (s.ruffs(s.VtoriPuska)) return kNoCard;
    return s.covers(s.TretiPuska) ? s.led().own.lowestAbove(s.TretiPuska) : winCheaply(s);
}

Code fourthHand(const Situation& s) {
    if (s.noTrumps()) return winCheaply(s);
    return s.trumpsLed() ? winTrumpLead(s) : winSideSuitLead(s);
}

}  // namespace

Code declarerFollow(const Situation& s) {
    if (s.position == Position::Second) {
        return s.noTrumps() ? secondHandAtNoTrumps(s) : firstOf(s, freeFinesse, takeMasterNow);
    }
    return s.position == Position::Third ? thirdHand(s) : fourthHand(s);
}

Code declarerRuff(const Situation& s) {
    if (s.position == Position::Second) return ruffUnlessPartnerWill(s);
    return s.position == Position::Third ? ruffUnsafeLead(s) : ruffCheaply(s);
}

}  // namespace velmora::bridge::play
