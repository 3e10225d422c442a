#include "games/sergeant_major/computer/third_hand.h"

#include "games/rules/first_of.h"
#include "games/sergeant_major/computer/discards.h"

namespace velmora::sergeant_major {
namespace {

Card bestOnTable(const Situation& s) {
    return s.trick.cardOf(s.trick.holder(s.trumps)).value();
}

/// Lets a trick go rather than spend the only winner of a suit that has many rounds to come.
bool holdsMasterBack(const Situation& s, Card best) {
    const Standing& suit = s.ledSuit();
    if (!suit.master(1) || suit.own() < 2 || suit.card(2) > best) return false;
    if (suit.out() < 3 || (suit.out() < 6 && suit.own() < 4)) return false;
    if (!s.trumps || suit.suit() == s.trumps) return true;
    return s.trumpSuit().out() < s.trumpSuit().own() && !suit.master(2);
}

Choice followSuit(const Situation& s) {
    const Standing& suit = s.ledSuit();
    const Card best = bestOnTable(s);
    const Choice winner = onlyIf(best.suit == suit.suit(), suit.lowestAbove(best));
    return winner && !holdsMasterBack(s, best) ? winner : suit.lowest();
}

/// A seat that cannot overruff lets go of the first card of its hand, whatever that is worth.
Choice ruff(const Situation& s) {
    if (!s.trumps || s.trumpSuit().own() == 0) return std::nullopt;
    const Card best = bestOnTable(s);
    if (best.suit != s.trumps) return s.trumpSuit().lowest();
    return s.trumpSuit().lowestAbove(best).value_or(s.hand.front());
}

}  // namespace

Choice playThird(const Situation& s) {
    return firstOf(s, followSuit, ruff, Chistene);
}

}  // namespace velmora::sergeant_major
