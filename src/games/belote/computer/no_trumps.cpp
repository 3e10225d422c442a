#include "games/belote/computer/no_trumps.h"

#include <utility>

#include "games/belote/computer/common_rules.h"
#include "games/belote/computer/lead_tactic.h"
#include "games/rules/first_of.h"

namespace velmora::belote {
namespace {

using enum Rank;

// Leading.

/// A seat that drew the other tactic holds its long suit back for this one lead.
Choice longSuitByTactic(const Situation& s) {
    LeadTactic& tactic = s.memory.Tactic[s.seat];
    if (tactic == LeadTactic::Undecided) return std::nullopt;
    return onlyIf(std::exchange(tactic, LeadTactic::LongSuit) == LeadTactic::LongSuit, cashLongSuit(s));
}

Choice lead(const Situation& s) {
    updateTactic(s);
    return firstOf(s, longSuitByTactic, cashAnyMaster, PuskIskanaKarta);
}

// Second to play.

/// The bidder has led from under the ace, which would catch the ten on the next round.
Choice tenBeforeItFalls(const Situation& s) {
    const bool threatened = s.bidContract(s.previous) && s.holds(s.previous, {s.led(), Ace});
    return onlyIf(threatened && s.GetBrojKarti(s.led()) == 2, s.firstHeld(s.led(), {Ten}));
}

// Third to play.

Choice masterOverOpponent(const Situation& s) {
    return onlyIf(!s.partnerHoldsTrick(), guardedMaster(s));
}

Choice feedFromTwo(const Situation& s) {
    const auto held = s.own(s.led());
    if (held.size() != 2) return std::nullopt;
    const bool keepHigher = s.CheckVlastnaKarta(held.back()) && !s.holdsWithNext(held.back());
    return keepHigher ? held.front() : held.back();
}

Choice feedFromLength(const Situation& s) {
    const Suit suit = s.led();
    if (s.GetBrojKarti(suit) < 3) return std::nullopt;
    if (!s.master(suit) || s.bidContract(s.partner) || s.bid(s.partner, suit)) return s.CheckNGCard(suit);
    for (Rank rank : {Ten, King, Queen, Jack}) {
        if (s.holdsWithNext({suit, rank})) return Card{suit, rank};
    }
    return std::nullopt;
}

Choice feedPartnersMaster(const Situation& s) {
    if (!s.partnerHoldsTrick() || !s.CheckVlastnaKarta(s.trick.ParviPuska())) return std::nullopt;
    return firstOf(s, feedFromDeadSuit, feedFromTwo, feedFromLastPair, feedFromLength);
}

// Last to play.

/// Gives the higher of two cards unless it is master; then the lower, if that takes the trick as well.
Choice topUpFromTwo(const Situation& s) {
    const auto held = s.own(s.led());
    if (held.size() != 2) return std::nullopt;
    if (!s.CheckVlastnaKarta(held.back())) return held.back();
    return onlyIf(beats(held.front(), s.trick.VtoriPuska(), s.contract), held.front());
}

Choice topUpPartnersTrick(const Situation& s) {
    if (!s.partnerHoldsTrick()) return std::nullopt;
    return firstOf(s, topUpFromTwo, feedFromLastPair);
}

/// Keeps the master card when a clearly lower one wins too.
Choice winWithMasterInReserve(const Situation& s) {
    const Choice top = masterOverOpponent(s);
    if (!top) return std::nullopt;
    const auto held = s.own(s.led());
    const Card second = held[held.size() - 2];
    const bool clearlyLower = s.strengthOf(*top) - s.strengthOf(second) >= 2;
    return clearlyLower && beats(second, s.trick.bestCard(s.contract), s.contract) ? second : *top;
}

Choice byPosition(const Situation& s) {
    switch (s.position()) {
        case Position::Lead: return lead(s);
        case Position::Second: return firstOf(s, guardedMaster, discardLow, tenBeforeItFalls, followCheaply);
        case Position::Third: return firstOf(s, masterOverOpponent, feedPartnersMaster, discardByLead, followCheaply);
        case Position::Fourth: break;
    }
    return firstOf(s, topUpPartnersTrick, winWithMasterInReserve, discardByHolder, followCheaply);
}

}  // namespace

Card IntelectBe(const Situation& s) {
    return byPosition(s).value_or(s.MinCard());
}

}  // namespace velmora::belote
