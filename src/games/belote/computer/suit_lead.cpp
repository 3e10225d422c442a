/*
 * Picks the card to lead in a suit contract by asking a chain of rules, the first card offered
 * being the one led. Drawing trumps comes before cashing plain masters, so that fewer of them can
 * be ruffed. Some rules look into the real hands, others go by what the memory has recorded of
 * empty suits. If no rule answers, the caller falls back on the lowest card.
 */
#include "games/belote/computer/suit_lead.h"

#include <algorithm>
#include <ranges>

#include "games/belote/computer/common_rules.h"
#include "games/belote/computer/discards.h"
#include "games/rules/first_of.h"

namespace velmora::belote {
namespace {

using enum Rank;

/// The opponents still have trumps, and the seat has a plain ace or ten to protect from them.
bool worthDrawingTrumps(const Situation& s) {
    const auto valuable = [&](Card card) { return !s.isTrump(card) && (card.rank == Ace || card.rank == Ten); };
    const int opponentsTrumps = s.GetBrojKarti(s.trumps(), s.next) + s.GetBrojKarti(s.trumps(), s.previous);
    // Drawing stops once six tricks are complete.
    return s.hand < 6 && opponentsTrumps > 0 && std::ranges::any_of(s.cards, valuable);
}

Choice drawTrumpsAsBidder(const Situation& s) {
    const int length = s.GetBrojKarti(s.trumps());
    if (!s.bidContract(s.seat) || length < 2 || !worthDrawingTrumps(s)) return std::nullopt;
    if (const Choice top = s.master(s.trumps())) return top;
    // Without the master, the lowest trump goes from three or more on the opening lead, and from
    // exactly two later. Other lengths need fewer than three trumps elsewhere: a later lead from
    // three against four elsewhere gives nothing.
    const bool canAffordOne = s.hand == 0 ? length > 2 : length == 2;
    return onlyIf(canAffordOne || s.countElsewhere(s.trumps()) < 3, s.CheckNMCard(s.trumps()));
}

Choice drawTrumpsForPartner(const Situation& s) {
    // The order is one of preference, not strength: from jack, nine and ten the ten is led, and
    // the jack goes only when it is the sole trump.
    return onlyIf(s.bidContract(s.partner) && worthDrawingTrumps(s),
                  s.firstHeld(s.trumps(), {Ten, Ace, King, Nine, Queen, Eight, Seven, Jack}));
}

Choice cashLastTrumps(const Situation& s) {
    const auto showedOut = [&](Seat seat) { return s.memory.Pniama[seat][s.trumps()]; };
    // Equal counts mean that the hand is nothing but trumps.
    if (s.own(s.trumps()).size() != s.cards.size()) return std::nullopt;
    if (showedOut(s.next) || showedOut(s.partner) || showedOut(s.previous)) return std::nullopt;
    return onlyIf(s.countElsewhere(s.trumps()) < 4, s.master(s.trumps()));
}

/// The highest plain master card that neither opponent can ruff.
Choice cashSafeMaster(const Situation& s) {
    // An opponent who still has the suit must follow, so only an empty suit together with a trump
    // is a threat. The partner is not asked about, since a ruff there keeps the trick on the same
    // side.
    const auto ruffs = [&](Seat opponent, Suit suit) {
        return s.GetBrojKarti(suit, opponent) == 0 && s.GetBrojKarti(s.trumps(), opponent) > 0;
    };
    // Rank is the outer loop, so any master ace goes before a master ten, and equal ranks go to
    // the earlier suit.
    for (Rank rank : kPlainOrder | std::views::reverse) {
        for (Suit suit : kSuits) {
            const Card card{suit, rank};
            if (!s.isTrump(card) && s.master(suit) == card && !ruffs(s.next, suit) && !ruffs(s.previous, suit)) {
                return card;
            }
        }
    }
    return std::nullopt;
}

Choice intoNextSeatsVoid(const Situation& s) {
    return firstSuit([&](Suit suit) { return onlyIf(s.memory.Pniama[s.next][suit], s.CheckNMCard(suit)); });
}

}  // namespace

Choice leadInSuitContract(const Situation& s) {
    return firstOf(s, PuskIskanaKarta, drawTrumpsAsBidder, drawTrumpsForPartner, cashLastTrumps, cashSafeMaster,
                   intoNextSeatsVoid, PuskDrBMinCard);
}

}  // namespace velmora::belote
