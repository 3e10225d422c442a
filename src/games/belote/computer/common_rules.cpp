/*
 * Small rules that each name a card or give none, so that callers can try them in order of
 * preference. Several discards share one path: they apply only when the seat cannot follow, and
 * differ in how they decide between giving points and giving a low card.
 */
#include "games/belote/computer/common_rules.h"

#include <utility>

#include "games/belote/computer/discards.h"

namespace velmora::belote {
namespace {

/// The suit of all the seat's cards, if it has only one and that is not the led suit.
std::optional<Suit> onlySuitLeft(const Situation& s) {
    // Comparing the first and last card is enough only because the hand is sorted by suit. The
    // hand must not be empty.
    const Suit suit = s.cards.front().suit;
    if (!s.cannotFollow() || s.cards.back().suit != suit) return std::nullopt;
    return suit;
}

Choice discard(const Situation& s, bool givePoints) {
    if (!s.cannotFollow()) return std::nullopt;
    return givePoints ? PuskDrBMaxCard(s) : PuskDrBMinCard(s);
}

}  // namespace

Choice PuskIskanaKarta(const Situation& s) {
    return firstSuit([&](Suit suit) {
        const bool asked = std::exchange(s.memory.Piska[s.partner][suit], false);
        return onlyIf(asked && suit != trumpSuit(s.contract), s.CheckNMCard(suit));
    });
}

Choice cashAnyMaster(const Situation& s) {
    return firstSuit([&](Suit suit) { return s.master(suit); });
}

Choice guardedMaster(const Situation& s) {
    return onlyIf(s.GetBrojKarti(s.led()) >= 2, s.master(s.led()));
}

Choice cheapestWinner(const Situation& s, Suit suit) {
    const Card best = s.trick.bestCard(s.contract);
    // The seat's cards of a suit run from weakest to strongest, so the first that wins is the
    // cheapest.
    for (Card card : s.own(suit)) {
        if (beats(card, best, s.contract)) return card;
    }
    return std::nullopt;
}

Choice followCheaply(const Situation& s) {
    // Where the led suit ranks as trumps a player must overtake if able, so the lowest card is
    // played only when none can win.
    const Choice overtaking = onlyIf(ranksAsTrumps(s.led(), s.contract), cheapestWinner(s, s.led()));
    return overtaking ? overtaking : s.CheckNMCard(s.led());
}

Choice discardLow(const Situation& s) {
    return discard(s, false);
}

Choice discardByHolder(const Situation& s) {
    return discard(s, s.partnerHoldsTrick());
}

Choice discardByLead(const Situation& s) {
    return discard(s, s.CheckVlastnaKarta(s.trick.ParviPuska()));
}

Choice feedFromDeadSuit(const Situation& s) {
    const auto suit = onlySuitLeft(s);
    if (!suit) return std::nullopt;
    const int elsewhere = s.countElsewhere(*suit);
    // One card elsewhere is accepted only if the second card of this trick is of the suit.
    return onlyIf(elsewhere == 0 || (elsewhere == 1 && s.trick.VtoriPuska().suit == *suit), s.CheckNGCard(*suit));
}

Choice feedFromLastPair(const Situation& s) {
    const auto suit = onlySuitLeft(s);
    if (!suit || s.cards.size() != 2) return std::nullopt;
    return onlyIf(s.countElsewhere(*suit) <= 1, s.CheckNGCard(*suit));
}

}  // namespace velmora::belote
