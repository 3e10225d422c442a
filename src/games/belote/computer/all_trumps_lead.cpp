#include "games/belote/computer/all_trumps_lead.h"

#include "games/belote/computer/common_rules.h"
#include "games/belote/computer/discards.h"
#include "games/belote/computer/lead_tactic.h"
#include "games/rules/first_of.h"

namespace velmora::belote {
namespace {

using enum Rank;

/// The lowest card of a suit whose top card has that rank and is not master.
Choice fromUnderLoser(const Situation& s, Suit suit, Rank top) {
    const bool fits = s.CheckNGCard(suit) == Card{suit, top} && s.GetBrojKarti(suit) >= 2 && !s.master(suit);
    return onlyIf(fits, s.CheckNMCard(suit));
}

/// A small card from under a jack without its nine, while the suit has hardly been played.
Choice fromUnderJack(const Situation& s, Suit suit) {
    const bool fits = s.holds({suit, Jack}) && !s.holds({suit, Nine}) && s.countOut(suit) > 6;
    return onlyIf(fits, s.firstHeld(suit, {Seven, Eight, Queen, King, Ten}));
}

Choice underLongNine(const Situation& s, Suit suit) {
    const Choice lowest = onlyIf(s.GetBrojKarti(suit) > 2, fromUnderLoser(s, suit, Nine));
    const bool belote = s.holds({suit, Queen}) && s.holds({suit, King});
    return lowest && belote ? Card{suit, Queen} : lowest;
}

Choice underNine(const Situation& s, Suit suit) {
    return fromUnderLoser(s, suit, Nine);
}

Choice underAce(const Situation& s, Suit suit) {
    return fromUnderLoser(s, suit, Ace);
}

Choice underLongJack(const Situation& s, Suit suit) {
    const int length = s.GetBrojKarti(suit);
    return onlyIf(length == 3 || length == 4, fromUnderJack(s, suit));
}

Choice underShortJack(const Situation& s, Suit suit) {
    return onlyIf(s.GetBrojKarti(suit) == 2, fromUnderJack(s, suit));
}

Choice underTen(const Situation& s, Suit suit) {
    return fromUnderLoser(s, suit, Ten);
}

/// The top card of a suit that the partner asked for; a nine only in a suit that the seat bid itself.
Choice topOfAskedSuit(const Situation& s) {
    return firstSuit([&](Suit suit) {
        const Choice top = s.CheckNGCard(suit);
        return onlyIf(s.memory.Piska[s.partner][suit] && (top != Card{suit, Nine} || s.bid(s.seat, suit)), top);
    });
}

Choice cashWinners(const Situation& s) {
    LeadTactic& tactic = s.memory.Tactic[s.seat];
    if (tactic != LeadTactic::LongSuit) return std::nullopt;
    const Choice card = firstOf(s, cashLongSuit, cashAnyMaster);
    if (!card) tactic = LeadTactic::TowardsPartner;
    return card;
}

Choice leadTowardsPartner(const Situation& s) {
    LeadTactic& tactic = s.memory.Tactic[s.seat];
    if (tactic != LeadTactic::TowardsPartner) return std::nullopt;
    if (const Choice card = topOfAskedSuit(s)) return card;

    // Knocking out is a plan for the first three tricks only.
    const Choice knockOut = CheckIzbivane(s);
    if (!knockOut || s.hand > 2) tactic = LeadTactic::LongSuit;
    return knockOut ? knockOut : cashAnyMaster(s);
}

}  // namespace

Choice CheckIzbivane(const Situation& s) {
    for (const auto rule : {underLongNine, underNine, underAce, underLongJack, underShortJack, underTen}) {
        if (const Choice card = firstSuit([&](Suit suit) { return rule(s, suit); })) {
            s.memory.Piska[s.seat][card->suit] = true;
            return card;
        }
    }
    return std::nullopt;
}

Choice leadInAllTrumps(const Situation& s) {
    updateTactic(s);
    return firstOf(s, cashWinners, leadTowardsPartner, PuskIskanaKarta, PuskDrBMinCard);
}

}  // namespace velmora::belote
