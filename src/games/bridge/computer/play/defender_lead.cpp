/*
 * Chooses a defender's lead, going by runs of top cards, the auction, the dummy's cards and the
 * length of suits. defenderLead() first asks whether any trumps are left, and each branch then has
 * one list of rules for the opening lead and one for later leads. Rules are tried in order, and
 * kNoCard passes the choice on. In a suit, own is the seat, open the dummy and hidden the cards
 * out of sight.
 */
#include "games/bridge/computer/play/defender_lead.h"

#include "games/rules/first_of.h"

namespace velmora::bridge::play {
namespace {

/// The seat's unbroken run at the top of the suit.
int sureRun(const SuitPicture& suit) {
    return suit.own.countAbove((suit.open + suit.hidden).highest());
}

/// The seat's runs defeat the contract, or take all that is left.
bool runsSuffice(const Situation& s) {
    int sure = 0;
    for (const SuitPicture& suit : s.allSuits()) sure += sureRun(suit);
    // With tricksNeeded() at 10 the left side must reach 4: 2 sure tricks, s.hand at 5 and
    // s.GetHands at 3 just do it.
    return sure + s.hand - s.GetHands > kTricks - s.contract.tricksNeeded() || sure == s.tricksLeft();
}

Code master(const SuitPicture& suit) {
    return onlyIf(suit.ownHas(1), suit.high());
}

bool shortAndWeak(const SuitPicture& suit) {
    return !suit.ownHas(1) && !suit.ownHas(2) && suit.own.size() <= 2;
}

Code masterOrShortness(const SuitPicture& suit) {
    // A suit of three cards or more without the master gives no card, so the caller moves on to
    // its next suit or rule.
    return shortAndWeak(suit) ? suit.low() : master(suit);
}

// Cashing.

/// Passes over a suit that the dummy would ruff.
Code cashToDefeat(const Situation& s) {
    if (!runsSuffice(s)) return kNoCard;
    return firstIn(s.allSuits(), [&](const SuitPicture& suit) {
        return onlyIf(!suit.open.empty() || s.trumps().open.empty(), master(suit));
    });
}

Code cashLongRun(const Situation& s) {
    return highWhere(s, [](const SuitPicture& suit) {
        const int run = sureRun(suit);
        // A run of 2 passes against 4 hidden cards and 2 in the dummy: if the hidden ones lie
        // evenly, two rounds draw them all.
        return run >= 3 || (2 * run >= suit.hidden.size() && run >= suit.open.size());
    });
}

Code cashBeforeItIsRuffed(const Situation& s) {
    return highWhere(
        s, [](const SuitPicture& suit) { return suit.ownHas(1) && (suit.ownHas(2) || suit.BroiOstavashti() <= 8); });
}

// Going by the auction.

Code suitBidBy(const Situation& s, Seat bidder) {
    return firstIn(s.suitsBidBy(bidder), [&](int bid) { return masterOrShortness(s.suit(bid)); });
}

Code partnersSuit(const Situation& s) {
    return suitBidBy(s, partnerOf(s.seat));
}

Code partnersSuitUnlessDummyStopsIt(const Situation& s) {
    return firstIn(s.suitsBidBy(partnerOf(s.seat)), [&](int bid) {
        const SuitPicture& suit = s.suit(bid);
        return onlyIf(!suit.openHas(1) && !suit.openHas(3), masterOrShortness(suit));
    });
}

Code dummysSuit(const Situation& s) {
    return suitBidBy(s, s.contract.Mor());
}

/// The master of a suit that the declarer bid, or else a short suit other than that one.
Code aroundDeclarersSuit(const Situation& s) {
    return firstIn(s.suitsBidBy(s.contract.WhoPlay), [&](int bid) {
        const SuitPicture& declarers = s.suit(bid);
        if (declarers.ownHas(1)) return declarers.high();
        return lowWhere(s, [&](const SuitPicture& suit) { return &suit != &declarers && shortAndWeak(suit); });
    });
}

// Going by the dummy.

bool weakInDummy(const SuitPicture& suit) {
    return suit.open.size() <= 1 || (!suit.openHas(2) && !suit.openHas(3));
}

bool strongInDummy(const SuitPicture& suit) {
    return suit.openHas(1) ? suit.own.size() + suit.hidden.size() >= 4 : suit.openHas(2);
}

Code throughStrengthOrUpToWeakness(const Situation& s) {
    // A dummy that does not play next plays last, after the partner, so its weakness then matters
    // more than its strength.
    return lowWhere(s, s.MoraESledMen() ? strongInDummy : weakInDummy);
}

// Going by length.

/// A singleton or a doubleton, unless that gives away a king or a guarded queen.
Code shortSuitForARuff(const Situation& s) {
    // Without a trump of its own the seat gains no ruff from being short.
    if (s.trumps().own.empty()) return kNoCard;
    return firstIn(s.sideSuits(), [](const SuitPicture& suit) {
        const bool isShort = suit.own.size() == 1 || (suit.own.size() == 2 && !suit.ownHas(3));
        return onlyIf(isShort && !suit.ownHas(2), suit.ownHas(1) ? suit.high() : suit.low());
    });
}

Code fiveCardSuit(const Situation& s) {
    return firstIn(s.sideSuits(), [](const SuitPicture& suit) {
        return onlyIf(suit.own.size() >= 5, sureRun(suit) >= 2 ? suit.high() : suit.low());
    });
}

Code suitToSetUp(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) {
        // Four cards against 7 hidden pass the first test (8 > 7), three against 6 do not.
        return 2 * suit.own.size() > suit.hidden.size() && suit.own.size() > suit.open.size();
    });
}

Code longestSuit(const Situation& s) {
    // A seat on lead with no trumps left must hold a side-suit card, so the lists that end here
    // find a lead; equal lengths go to the first suit.
    return std::ranges::max(s.sideSuits(), {}, [](const SuitPicture& suit) { return suit.own.size(); }).low();
}

/// At no trumps, and once the last trump has gone.
Code leadWithoutTrumps(const Situation& s) {
    if (s.hand == 0) {
        return firstOf(s, cashToDefeat, cashLongRun, partnersSuit, dummysSuit, aroundDeclarersSuit, fiveCardSuit,
                       longestSuit);
    }
    return firstOf(s, cashToDefeat, cashLongRun, partnersSuit, throughStrengthOrUpToWeakness, suitToSetUp, longestSuit);
}

Code leadAgainstTrumps(const Situation& s) {
    // On the opening lead shortness comes before cashing; later the runs come first. Either list
    // may end without a card, and lead() in card_play.cpp then picks one.
    if (s.hand == 0) {
        return firstOf(s, shortSuitForARuff, partnersSuit, dummysSuit, aroundDeclarersSuit, cashToDefeat, cashLongRun);
    }
    return firstOf(s, cashToDefeat, cashLongRun, cashBeforeItIsRuffed, partnersSuitUnlessDummyStopsIt,
                   throughStrengthOrUpToWeakness);
}

}  // namespace

Code defenderLead(const Situation& s) {
    return s.trumps().BroiOstavashti() == 0 ? leadWithoutTrumps(s) : leadAgainstTrumps(s);
}

}  // namespace velmora::bridge::play
