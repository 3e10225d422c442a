#include "games/belote/computer/suit_contract.h"

#include "games/belote/computer/common_rules.h"
#include "games/belote/computer/discards.h"
#include "games/belote/computer/suit_lead.h"
#include "games/belote/computer/trump_choice.h"
#include "games/rules/first_of.h"

namespace velmora::belote {
namespace {

using enum Rank;

bool hasTrumps(const Situation& s) {
    return s.GetBrojKarti(s.trumps()) > 0;
}

/// The seat cannot follow, and the trick is the opponents'.
bool mustRuff(const Situation& s) {
    return s.cannotFollow() && !s.partnerHoldsTrick();
}

/// The play so far says that the next seat would ruff the led suit.
bool nextSeatRuffs(const Situation& s) {
    return s.memory.Pniama[s.next][s.led()] && !s.memory.Pniama[s.next][s.trumps()];
}

/// Goes for a plain trick with the master card, unless an opponent has ruffed it or is going to.
Choice CheckVlastnaKarta4(const Situation& s) {
    const Choice top = s.master(s.led());
    if (!top || top->rank == Seven || s.trumpLed() || s.isTrump(s.trick.cards.back())) return std::nullopt;
    const bool valuable = s.strengthOf(*top) >= s.strengthOf({s.led(), Queen});
    return onlyIf(s.position() == Position::Fourth || !valuable || !nextSeatRuffs(s), top);
}

Choice discardWithoutTrumps(const Situation& s) {
    return onlyIf(mustRuff(s) && !hasTrumps(s), PuskDrBMinCard(s));
}

/// Ruffs with the trump that the seat would like to spend, or else with the cheapest that takes the trick.
Choice ruff(const Situation& s) {
    if (!mustRuff(s)) return std::nullopt;
    const Choice preferred = Cakane(s);
    if (preferred && beats(*preferred, s.trick.bestCard(s.contract), s.contract)) return preferred;
    return cheapestWinner(s, s.trumps());
}

/// Chooses no card, but lets the other computer players know that the seat could not ruff.
Choice admitToNoTrumps(const Situation& s) {
    if (mustRuff(s) && !hasTrumps(s)) s.memory.Pniama[s.seat][s.trumps()] = true;
    return std::nullopt;
}

// Second to play.

/// The bidder has led from under the jack, which would catch the nine on the next round.
Choice nineBeforeItFalls(const Situation& s) {
    const bool threatened = s.trumpLed() && s.bidContract(s.previous) && s.holds(s.previous, {s.trumps(), Jack});
    return onlyIf(threatened && s.GetBrojKarti(s.trumps()) == 2, s.firstHeld(s.trumps(), {Nine}));
}

Choice playSecond(const Situation& s) {
    return firstOf(s, CheckVlastnaKarta4, discardWithoutTrumps, ruff, nineBeforeItFalls, followCheaply,
                   admitToNoTrumps);
}

// Third to play.

Choice topOfLedSuit(const Situation& s) {
    return onlyIf(!s.trumpLed() && s.GetBrojKarti(s.led()) >= 2 && !nextSeatRuffs(s), s.CheckNGCard(s.led()));
}

/// Under the partner's jack the nine is master, and so is kept.
Choice exposedTrumpToPartner(const Situation& s) {
    return onlyIf(s.trumpLed(), exposedHigherTrump(s));
}

Choice pointsToPartner(const Situation& s) {
    // A plain trick gets no points while the next seat is out of trumps and has not shown it yet.
    const bool hiddenVoid = s.GetBrojKarti(s.trumps(), s.next) == 0 && !s.memory.Pniama[s.next][s.trumps()];
    return onlyIf(s.cannotFollow() && (s.trumpLed() || !hiddenVoid), PuskDrBMaxCard(s));
}

Choice feedPartnersMaster(const Situation& s) {
    if (!s.partnerHoldsTrick() || !s.CheckVlastnaKarta(s.trick.ParviPuska())) return std::nullopt;
    return firstOf(s, topOfLedSuit, exposedTrumpToPartner, pointsToPartner);
}

Choice playThird(const Situation& s) {
    return firstOf(s, CheckVlastnaKarta4, feedPartnersMaster, admitToNoTrumps, discardWithoutTrumps, ruff,
                   followCheaply);
}

// Last to play.

Choice topUpPlainTrick(const Situation& s) {
    return onlyIf(!s.trumpLed(), s.CheckNGCard(s.led()));
}

Choice winPlainTrickHigh(const Situation& s) {
    const Choice top = s.CheckNGCard(s.led());
    return onlyIf(!s.trumpLed() && top && beats(*top, s.trick.bestCard(s.contract), s.contract), top);
}

/// What the last seat does when it has nothing better.
Choice IntelectBoia2(const Situation& s) {
    // A seat that stays under an opponent's ruff has shown nothing about its trumps.
    if (!s.isTrump(s.trick.TretiPuska())) admitToNoTrumps(s);
    return firstOf(s, followCheaply, ruff);
}

Choice playFourth(const Situation& s) {
    if (s.partnerHoldsTrick())
        return firstOf(s, topUpPlainTrick, discardByHolder, twoTrumpsAfterPartner, IntelectBoia2);
    return firstOf(s, discardWithoutTrumps, winPlainTrickHigh, twoTrumpsAfterOpponent, CheckVlastnaKarta4,
                   IntelectBoia2);
}

Choice byPosition(const Situation& s) {
    switch (s.position()) {
        case Position::Lead: return leadInSuitContract(s);
        case Position::Second: return playSecond(s);
        case Position::Third: return playThird(s);
        case Position::Fourth: break;
    }
    return playFourth(s);
}

}  // namespace

Card IntelectBoia(const Situation& s) {
    return byPosition(s).value_or(s.MinCard());
}

}  // namespace velmora::belote
