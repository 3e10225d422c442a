/*
 * Decides which trump to part with, from how many the seat holds and which are still out. Cakane
 * serves ruffs, while the two functions for exactly two trumps serve the last seat after a trump
 * lead. A high trump is spent when it could be caught later or when the card left behind does its
 * work. An empty answer leaves the choice to the caller's next rule.
 */
#include "games/belote/computer/trump_choice.h"

#include <algorithm>

namespace velmora::belote {
namespace {

using enum Rank;

Choice ruffFromLength(const Situation& s) {
    const Suit trumps = s.trumps();
    // With the ten gone, ace and king are equals, because no trump between them is out. A seven as
    // the lower card does not count. holdsWithNext must be tested first: it ensures that
    // nextOutBelow has a card to look at.
    const auto hasEqual = [&](Rank rank) {
        return s.holdsWithNext({trumps, rank}) && s.nextOutBelow({trumps, rank})->rank != Seven;
    };
    if (hasEqual(Nine) && !s.holds({trumps, Jack})) return Card{trumps, Nine};
    if (hasEqual(Ace)) return Card{trumps, Ace};
    if (hasEqual(Ten)) return Card{trumps, Ten};
    // The king is spent only with the queen or eight beside it. The jack is not offered by any of
    // these cases.
    return onlyIf(s.firstHeld(trumps, {Queen, Eight}).has_value(), s.firstHeld(trumps, {King}));
}

bool oneOf(Rank rank, std::initializer_list<Rank> ranks) {
    return std::ranges::find(ranks, rank) != ranks.end();
}

/// Whether the partner's trump is overtaken with the lower of the two, to keep a master jack or nine.
bool lowerOvertakes(Rank partners, Rank high, Rank low) {
    // In each case listed here the lower trump also beats the partner's: with jack and ace over a
    // ten, the ace takes the trick and the jack stays.
    if (high == Jack && partners == Ten) return low == Ace;
    if (high == Jack && partners == Queen) return oneOf(low, {King, Ten, Ace});
    return oneOf(high, {Jack, Nine}) && oneOf(partners, {King, Queen}) && oneOf(low, {Ten, Ace});
}

}  // namespace

Choice Cakane(const Situation& s) {
    switch (s.GetBrojKarti(s.trumps())) {
        case 1: return s.CheckNGCard(s.trumps());
        case 2: return exposedHigherTrump(s);
        // A seat without trumps comes here too, and gets an empty answer.
        default: return ruffFromLength(s);
    }
}

Choice exposedHigherTrump(const Situation& s) {
    // Nine and seven give the nine while the jack is in another hand, but nothing once the jack
    // has been played.
    return onlyIf(s.GetBrojKarti(s.trumps()) == 2 && !s.master(s.trumps()), s.CheckNGCard(s.trumps()));
}

Choice twoTrumpsAfterPartner(const Situation& s) {
    const auto held = s.own(s.trumps());
    if (!s.trumpLed() || held.size() != 2) return std::nullopt;
    if (const Choice exposed = exposedHigherTrump(s)) return exposed;

    // The seat plays last, so the second card is the partner's.
    const Card partners = s.trick.VtoriPuska();
    const Card low = held.front();
    const Card high = held.back();
    if (partners.rank == Eight || high.rank == Eight) return std::nullopt;
    // The higher trump is master among the cards still out, yet the table may hold a better one.
    // Under the partner's jack, nine and ace give the nine, and the ace becomes master.
    if (!beats(high, partners, s.contract)) return onlyIf(s.holdsWithNext(high), high);
    return lowerOvertakes(partners.rank, high.rank, low.rank) ? low : high;
}

Choice twoTrumpsAfterOpponent(const Situation& s) {
    const auto held = s.own(s.trumps());
    if (!s.trumpLed() || held.size() != 2) return std::nullopt;

    const Card high = held.back();
    const auto are = [&](Rank higher, Rank lower) { return high.rank == higher && held.front().rank == lower; };
    // The ranks passed here are below both cards of the pair, so either would win the trick and
    // the choice is only which to keep.
    const auto over = [&](std::initializer_list<Rank> ranks) {
        return oneOf(s.trick.bestCard(s.contract).rank, ranks);
    };

    // Of two neighbours the higher brings more points, and the other is as good afterwards.
    const bool neighbours = (are(Nine, Ace) && over({Ten, King, Queen, Eight, Seven})) ||
                            (are(Ace, Ten) && over({King, Queen, Eight, Seven})) ||
                            ((are(Ten, King) || are(King, Queen)) && over({Eight, Seven})) ||
                            (are(Queen, Eight) && over({Seven}));
    // While the jack is out it could catch the nine later, so the nine takes this trick although
    // the lower card would do.
    const bool nineInDanger =
        !s.CheckVlastnaKarta(high) && ((are(Nine, Ten) && over({King, Queen})) || (are(Nine, King) && over({Queen})));
    return onlyIf(neighbours || nineInDanger, high);
}

}  // namespace velmora::belote
