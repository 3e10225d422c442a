#include "games/belote/computer/discards.h"

#include <array>

#include "games/rules/first_of.h"

namespace velmora::belote {
namespace {

using enum Rank;

/// The kinds of suit to give a low card from, each judged against a strength.
enum class Holding {
    /// The seat's top card has just that strength.
    Topped,
    /// The same, and that card is not master.
    Losing,
    /// The same, with three cards or more.
    LongLosing,
    /// The seat has the suit's strongest card, and one of that strength or less.
    Headed,
};
using enum Holding;

struct Spare {
    Holding holding;
    int strength;
};

// clang-format off
constexpr auto kSparesWithoutTrumpSuit = std::to_array<Spare>({
    {Losing, 1},
    {Losing, 2}, {Headed, 2},
    {Losing, 3}, {Headed, 3},
    {Losing, 4}, {Headed, 4},
    {Losing, 5}, {Headed, 5},
    {LongLosing, 6}, {Losing, 6}, {Headed, 6},
    {LongLosing, 7}, {Losing, 7}, {Headed, 7},
});

// With a trump suit a small master card would only be ruffed, so it is not worth keeping.
constexpr auto kSparesWithTrumpSuit = std::to_array<Spare>({
    {Topped, 1},
    {Topped, 2},
    {Topped, 3}, {Headed, 3},
    {Topped, 4}, {Headed, 4},
    {Topped, 5}, {Headed, 5},
    {Losing, 6}, {Headed, 6},
    {Losing, 7}, {Headed, 7},
});
// clang-format on

template <class Rule>
Choice firstPlainSuit(const Situation& s, Rule rule) {
    return firstSuit([&](Suit suit) -> Choice {
        if (suit == trumpSuit(s.contract) || s.own(suit).empty()) return std::nullopt;
        return rule(suit);
    });
}

/// The first card of the seat, by these ranks and then by plain suit, that passes the test.
template <class Test>
Choice firstPlainCard(const Situation& s, std::initializer_list<Rank> ranks, Test test) {
    for (Rank rank : ranks) {
        const auto passing = [&](Suit suit) {
            const Card card{suit, rank};
            return onlyIf(s.holds(card) && test(card), card);
        };
        if (const Choice card = firstPlainSuit(s, passing)) return card;
    }
    return std::nullopt;
}

bool fits(const Situation& s, std::span<const Card> held, Spare spare) {
    const int top = s.strengthOf(held.back());
    if (spare.holding == Headed) return top == std::ssize(kPlainOrder) && s.strengthOf(held.front()) <= spare.strength;
    if (top != spare.strength || (spare.holding == LongLosing && held.size() < 3)) return false;
    return spare.holding == Topped || !s.CheckVlastnaKarta(held.back());
}

Choice firstSpare(const Situation& s, std::span<const Spare> spares) {
    for (Spare spare : spares) {
        const auto lowest = [&](Suit suit) { return onlyIf(fits(s, s.own(suit), spare), s.CheckNMCard(suit)); };
        if (const Choice card = firstPlainSuit(s, lowest)) return card;
    }
    return std::nullopt;
}

/// A card that is alone in its suit and would fall to a higher one.
Choice loneLoser(const Situation& s, std::initializer_list<Rank> ranks) {
    return firstPlainCard(s, ranks,
                          [&](Card card) { return s.GetBrojKarti(card.suit) == 1 && !s.CheckVlastnaKarta(card); });
}

Choice loneTen(const Situation& s) {
    return loneLoser(s, {Ten});
}

/// An ace goes only when the opponents would ruff it, or the deal is nearly over.
Choice aceWithItsNext(const Situation& s) {
    if (!s.opponentBid(s.trumps()) && s.hand <= 5) return std::nullopt;
    return firstPlainCard(s, {Ace}, [&](Card card) { return s.holdsWithNext(card); });
}

Choice loneCourtCard(const Situation& s) {
    return loneLoser(s, {King, Queen, Jack});
}

Choice tenOrKingWithItsNext(const Situation& s) {
    return firstPlainCard(s, {Ten, King}, [&](Card card) { return s.holdsWithNext(card); });
}

Choice spareQueenOrJack(const Situation& s) {
    return firstPlainCard(s, {Queen, Jack}, [&](Card card) {
        return s.GetBrojKarti(card.suit) >= 2 && (!s.nextOutBelow(card) || s.holdsWithNext(card));
    });
}

Choice topOfFirstPlainSuit(const Situation& s) {
    return firstPlainSuit(s, [&](Suit suit) { return s.CheckNGCard(suit); });
}

}  // namespace

Choice PuskDrBMinCard(const Situation& s) {
    return trumpSuit(s.contract) ? firstSpare(s, kSparesWithTrumpSuit) : firstSpare(s, kSparesWithoutTrumpSuit);
}

Choice PuskDrBMaxCard(const Situation& s) {
    if (s.contract == Contract::NoTrumps) return loneLoser(s, {Ten, King, Queen, Jack, Nine});
    if (s.contract == Contract::AllTrumps) return loneLoser(s, {Nine, Ace, Ten, King, Queen});
    return firstOf(s, loneTen, aceWithItsNext, loneCourtCard, tenOrKingWithItsNext, spareQueenOrJack,
                   topOfFirstPlainSuit);
}

}  // namespace velmora::belote
