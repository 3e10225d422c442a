#include "games/belote/computer/all_trumps.h"

#include "games/belote/computer/all_trumps_lead.h"
#include "games/belote/computer/common_rules.h"
#include "games/rules/first_of.h"

namespace velmora::belote {
namespace {

using enum Rank;

// Second to play.

/// The bidder has led from under the jack, which would catch the nine on the next round.
Choice nineBeforeItFalls(const Situation& s) {
    if (!s.bidContract(s.previous) || s.GetBrojKarti(s.led()) != 2) return std::nullopt;
    const bool dares = s.random.RandNumber(100) > 40;
    return onlyIf(dares && s.holds(s.previous, {s.led(), Jack}), s.firstHeld(s.led(), {Nine}));
}

// Third to play.

Choice masterOfLedSuit(const Situation& s) {
    return s.master(s.led());
}

Choice higherOfTwo(const Situation& s) {
    return onlyIf(s.GetBrojKarti(s.led()) == 2, s.CheckNGCard(s.led()));
}

Choice kingOfBelote(const Situation& s) {
    return onlyIf(s.GetBrojKarti(s.led()) >= 3 && s.holds({s.led(), Queen}), s.firstHeld(s.led(), {King}));
}

Choice feedPartnersMaster(const Situation& s) {
    if (!s.CheckVlastnaKarta(s.trick.ParviPuska())) return std::nullopt;
    return firstOf(s, feedFromDeadSuit, higherOfTwo, feedFromLastPair, kingOfBelote);
}

// Last to play, on the partner's trick.

Choice bestHonour(const Situation& s) {
    return s.firstHeld(s.led(), {Jack, Nine, Ace, Ten, King, Queen});
}

Choice topUpFromTwo(const Situation& s) {
    const bool keepsMaster = s.master(s.led()) && !s.bid(s.partner, s.led());
    return onlyIf(s.GetBrojKarti(s.led()) == 2 && !keepsMaster, bestHonour(s));
}

Choice topUpPartnersJack(const Situation& s) {
    const Suit suit = s.led();
    if (s.bid(s.partner, suit)) return bestHonour(s);
    if (suit == Suit::Clubs && s.opponentBid(suit) && s.master(suit)) return std::nullopt;

    const bool nineToSpare = (s.holds({suit, Ace}) || s.countElsewhere(suit) < 2) && !s.opponentBid(suit);
    return nineToSpare ? bestHonour(s) : s.firstHeld(suit, {Ace, Ten, King, Queen});
}

/// In clubs, on the partner's ten or king, the jack stays behind to catch the nine if the ace can go instead.
Choice aceToKeepJackOfClubs(const Situation& s) {
    const Card partners = s.trick.VtoriPuska();
    if (partners != Card{Suit::Clubs, Ten} && partners != Card{Suit::Clubs, King}) return std::nullopt;
    // On the ten it also stays once the nine has gone.
    const Card nine{Suit::Clubs, Nine};
    const bool keepsJack = partners.rank == Ten ? !s.holds(nine) : s.inAnotherHand(nine);
    return onlyIf(keepsJack, s.firstHeld(Suit::Clubs, {Ace}));
}

Choice topUpFromLength(const Situation& s) {
    if (s.GetBrojKarti(s.led()) < 3) return std::nullopt;
    if (s.trick.VtoriPuska().rank == Jack) return topUpPartnersJack(s);
    return firstOf(s, aceToKeepJackOfClubs, bestHonour);
}

// Last to play, on the opponents' trick.

/// Spends a high card where a lower one would win too, if the suit is short and the high card is not the one to keep.
Choice winHigh(const Situation& s) {
    const Suit suit = s.led();
    if (s.GetBrojKarti(suit) < 2) return std::nullopt;
    const bool shortSuit = s.GetBrojKarti(suit) == 2 || s.countOut(suit) < 5;
    const bool jackElsewhere = s.inAnotherHand({suit, Jack});
    const bool nothingToKeep = shortSuit && (jackElsewhere || !s.firstHeld(suit, {Jack, Nine}));

    switch (s.trick.bestCard(s.contract).rank) {
        case Ace: return s.firstHeld(suit, {Jack, Nine});
        case Ten: return onlyIf(jackElsewhere && s.holds({suit, Ace}), s.firstHeld(suit, {Nine}));
        case King: return onlyIf(jackElsewhere && shortSuit, s.firstHeld(suit, {Nine, Ace}));
        case Queen: return onlyIf(nothingToKeep, s.firstHeld(suit, {Nine, Ace, Ten}));
        case Eight: return onlyIf(nothingToKeep, s.firstHeld(suit, {Nine, Ace, Ten, King}));
        case Seven: return onlyIf(nothingToKeep, s.firstHeld(suit, {Nine, Ace, Ten, King, Queen}));
        default: return std::nullopt;
    }
}

/// What the last seat does when it has nothing better.
Choice IntelectVs2(const Situation& s) {
    return firstOf(s, discardByHolder, followCheaply);
}

Choice byPosition(const Situation& s) {
    switch (s.position()) {
        case Position::Lead: return leadInAllTrumps(s);
        case Position::Second: return firstOf(s, guardedMaster, discardLow, nineBeforeItFalls, followCheaply);
        case Position::Third: return firstOf(s, masterOfLedSuit, feedPartnersMaster, discardByLead, followCheaply);
        case Position::Fourth: break;
    }
    if (s.partnerHoldsTrick()) return firstOf(s, feedFromLastPair, topUpFromTwo, topUpFromLength, IntelectVs2);
    return firstOf(s, winHigh, IntelectVs2);
}

}  // namespace

Card IntelectVs(const Situation& s) {
    return byPosition(s).value_or(s.MinCard());
}

}  // namespace velmora::belote
