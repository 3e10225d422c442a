#include "games/sergeant_major/computer/second_hand.h"

#include <algorithm>

#include "games/rules/first_of.h"
#include "games/sergeant_major/computer/discards.h"

namespace velmora::sergeant_major {
namespace {

constexpr Seat kThirdSeat{3};

/// The second seat's view of the led suit, of which it holds a card that beats the lead.
struct Follow {
    const Situation& situation;
    const Standing& suit = situation.ledSuit();
    Card led = situation.trick.cards.at(0);
    Seat leader = situation.trick.KoiPuskaParvi;
    Seat next = after(situation.seat);
    /// A side suit is led while other hands hold trumps.
    bool mayBeRuffed = led.suit != situation.trumps && !situation.safeFromRuffs();

    bool nextIsVoid() const { return situation.NiamaBoia[next][led.suit]; }
    /// Seat 3 keeps to its own habits only in a suit that cannot be ruffed.
    bool thirdSeatHabits() const { return situation.seat == kThirdSeat && !mayBeRuffed; }

    /// The card at that place, if it beats the lead.
    Choice cover(int place) const { return onlyIf(suit.card(place) > led, suit.card(place)); }

    /// How many cards above the one at that place the draw has shown in the holder's hand.
    int knownAbove(int place, Seat holder) const {
        return static_cast<int>(std::ranges::count_if(situation.SureCards, [&](const SureCard& known) {
            return known.holder == holder && known.card.suit == led.suit && known.card > suit.card(place);
        }));
    }

    /// The draw has shown the next seat to hold a card between the top two.
    bool gapLiesBehind() const {
        return std::ranges::any_of(situation.SureCards, [&](const SureCard& known) {
            return known.holder == next && known.card > suit.card(2) && known.card < suit.highest();
        });
    }

    /// The suit is long enough to come good even after giving up a round.
    bool longSuit() const { return suit.out() >= 3 && 3 * suit.own() >= 2 * suit.all() + 2; }
};

/// The leader has played, so the third card wins if he is known to hold all that beats it.
Choice markedFinesse(const Follow& f) {
    const int above = f.suit.higherOut(3);
    const bool marked = (above == 1 || above == 2) && f.knownAbove(3, f.leader) == above;
    return onlyIf(f.suit.higherOut(2) <= 1 && marked, f.cover(3));
}

Choice topOfTwoMasters(const Follow& f) {
    return onlyIf(f.suit.master(2), f.suit.highest());
}

/// With one card out between its top two, the seat finesses, unless that card should drop or lies behind it.
Choice finesseAgainstOne(const Follow& f) {
    if (f.suit.higherOut(2) != 1) return std::nullopt;
    if (f.suit.out() <= 2) return f.suit.highest();
    switch (f.suit.higherOut(3)) {
        case 1: return f.knownAbove(3, f.next) == 1 && f.cover(3) ? f.suit.highest() : f.suit.card(2);
        case 2: {
            const bool liesBehind = f.knownAbove(3, f.next) == 2 || f.knownAbove(2, f.next) == 1;
            return liesBehind && f.cover(2) ? f.suit.highest() : f.suit.card(3);
        }
        default: return std::nullopt;
    }
}

Choice finesseAgainstTwo(const Follow& f) {
    if (f.suit.higherOut(2) != 2) return std::nullopt;
    if (f.suit.higherOut(3) == 2 && f.cover(3)) return f.cover(3);
    return onlyIf(f.longSuit(), f.suit.lowest());
}

Choice winUnlessLong(const Follow& f) {
    if (!f.longSuit()) return f.suit.highest();
    if (f.cover(3)) return f.cover(3);
    return f.thirdSeatHabits() && f.cover(2) ? f.cover(2) : f.suit.lowest();
}

Choice withMaster(const Follow& f) {
    if (!f.suit.master(1)) return std::nullopt;
    if (f.mayBeRuffed) return markedFinesse(f) ? markedFinesse(f) : f.suit.highest();
    return firstOf(f, markedFinesse, topOfTwoMasters, finesseAgainstOne, finesseAgainstTwo, winUnlessLong);
}

Choice underOneCard(const Follow& f) {
    if (f.suit.higherOut(1) != 1 || f.suit.own() < 2) return std::nullopt;
    const int aboveSecond = f.suit.higherOut(2);
    if (aboveSecond == 1 && f.cover(2)) return f.cover(2);
    if (aboveSecond == 2 && f.cover(3) && !f.gapLiesBehind()) return f.suit.card(2);
    if (f.knownAbove(f.thirdSeatHabits() ? 2 : 1, f.leader) == 1) return f.suit.highest();
    if (f.cover(3)) return f.cover(3);
    if (f.suit.own() >= 3) return onlyIf(!f.thirdSeatHabits(), f.cover(2));
    return onlyIf(f.suit.all() >= 4, f.suit.highest());
}

Choice underTwoCards(const Follow& f) {
    if (f.suit.higherOut(1) != 2) return std::nullopt;
    return f.knownAbove(1, f.leader) == 2 ? f.suit.highest() : f.cover(3);
}

Choice underManyCards(const Follow& f) {
    if (f.suit.higherOut(1) < 3) return std::nullopt;
    const bool playsTopOfEquals = f.situation.seat != kThirdSeat && !f.mayBeRuffed;
    return playsTopOfEquals && f.suit.higherOut(2) == f.suit.higherOut(1) ? f.suit.highest() : f.cover(2);
}

/// Nobody follows after this seat, so its cheapest winner will do; but it does not offer a master to a ruff.
Choice beforeVoid(const Follow& f) {
    if (!f.nextIsVoid()) return std::nullopt;
    const Choice cheapest = f.suit.lowestAbove(f.led);
    const bool spareMaster = f.mayBeRuffed && cheapest == f.suit.highest() && f.suit.master(1) && f.suit.out() >= 2;
    return spareMaster ? f.suit.lowest() : cheapest;
}

Choice followSuit(const Situation& s) {
    const Follow f{s};
    if (f.suit.own() == 0) return std::nullopt;
    if (!f.cover(1)) return f.suit.lowest();
    const Choice choice = firstOf(f, beforeVoid, withMaster, underOneCard, underTwoCards, underManyCards);
    return choice ? choice : f.suit.lowest();
}

/// Ruffs low unless the last seat looks able to overruff. Seat 3 never ruffs the last card of a suit.
Choice ruff(const Situation& s) {
    if (!s.trumps || (s.seat == kThirdSeat && s.ledSuit().all() == 0)) return std::nullopt;
    const PerSuit<bool>& nextLacks = s.NiamaBoia[after(s.seat)];
    const bool overruffed = nextLacks[s.ledSuit().suit()] && !nextLacks[*s.trumps] && !s.safeFromRuffs();
    return onlyIf(!overruffed, s.trumpSuit().lowest());
}

}  // namespace

Choice playSecond(const Situation& s) {
    return firstOf(s, followSuit, ruff, Chistene);
}

}  // namespace velmora::sergeant_major
