#include "games/santase/computer/answers.h"

#include "games/rules/first_of.h"
#include "games/santase/rules/trick.h"

namespace velmora::santase {
namespace {

// While the talon is open, to a plain lead

/// Whether the lead, these points of its own cards and its best marriage win the deal.
bool trickWins(const Situation& s, int ownCards) {
    return s.winsWith(GetCardPoint(s.lead()) + ownCards + s.marriageBonus());
}

Choice trumpToWin(const Situation& s) {
    return s.ngkoz && trickWins(s, GetCardPoint(*s.ngkoz)) ? s.ngkoz : std::nullopt;
}

Choice followToWin(const Situation& s) {
    const auto winner = s.winnerInSuit();
    return winner && trickWins(s, GetCardPoint(*winner)) ? winner : std::nullopt;
}

/// The master trump now, counting on the winner in the suit afterwards.
Choice trumpToWinInTwo(const Situation& s) {
    const auto winner = s.winnerInSuit();
    if (!winner || !s.ngkoz || !s.CheckVlastnaKarta(s.ngkoz)) return {};
    return trickWins(s, GetCardPoint(*winner) + GetCardPoint(*s.ngkoz)) ? s.ngkoz : std::nullopt;
}

/// The jack of the led suit, if it is enough to take the trick.
Choice jackOverNine(const Situation& s) {
    return s.lead().rank == Rank::Nine ? s.ifHeld({s.lead().suit, Rank::Jack}) : std::nullopt;
}

/// A club is taken whenever it can be, even at the cost of a marriage.
Choice takeClub(const Situation& s) {
    const auto winner = s.winnerInSuit();
    if (s.lead().suit != Suit::Clubs || !winner) return {};
    return spouseOf(*winner) ? jackOverNine(s).value_or(*winner) : *winner;
}

/// The nine is not worth keeping for a jack, nor when the forty may soon end the deal.
bool nineIsSpare(const Situation& s) {
    constexpr int kShortOfForty = 23;
    if (s.position.faceUp == s.trump(Rank::Jack)) return true;
    if (!s.held(s.trump(Rank::Queen)) || s.gone(s.trump(Rank::King))) return false;

    const int sureTrump = s.CheckVlastnaKarta(s.ngkoz) ? GetCardPoint(s.ngkoz.value()) : 0;
    return s.points() + GetCardPoint(s.lead()) + sureTrump > kShortOfForty;
}

/// A ten or an ace is worth a trump, but not one that may yet make the forty.
Choice trumpHighCard(const Situation& s) {
    if (s.lead().rank != Rank::Ten && s.lead().rank != Rank::Ace) return {};
    if (s.held(s.trump(Rank::Nine)) && nineIsSpare(s)) return s.trump(Rank::Nine);

    for (const Rank rank : {Rank::Jack, Rank::Ace, Rank::Ten, Rank::King, Rank::Queen}) {
        const auto spouse = spouseOf(s.trump(rank));
        if (s.held(s.trump(rank)) && (!spouse || s.gone(*spouse))) return s.trump(rank);
    }
    return {};
}

/// Whether the card to throw away is of another suit, and would give up a marriage that is held or may be drawn.
bool discardCostsMarriage(const Situation& s) {
    if (!s.nmc || s.nmc->suit == s.lead().suit) return false;
    const auto spouse = spouseOf(*s.nmc);
    return spouse && (s.CheckTeste(*spouse) || s.held(*spouse));
}

/// Takes the trick in its suit, though a queen or a king may be kept back. In diamonds and spades it is kept while its
/// marriage can come about; in hearts, the other way round, only once its spouse is gone.
Choice takeInSuit(const Situation& s) {
    const auto winner = s.winnerInSuit();
    const auto spouse = winner ? spouseOf(*winner) : std::nullopt;
    if (!spouse) return winner;
    if (const auto jack = jackOverNine(s)) return s.gone(*spouse) ? winner : jack;

    const bool spare = s.lead().suit == Suit::Hearts ? !s.gone(*spouse) : s.gone(*spouse) || holds(s.other, *spouse);
    return spare || discardCostsMarriage(s) ? winner : std::nullopt;
}

// Once it is closed or used up

std::optional<Card> ruff(const Situation& s) {
    if (!s.ngkoz) return {};
    if (s.winsWith(GetCardPoint(s.lead()) + GetCardPoint(*s.ngkoz))) return s.ngkoz;

    // Of two trumps the higher goes while it can still take a trick, unless spades are led.
    const bool endangered = GetBrojKarti(s.own, s.trumps) == 2 && !s.CheckVlastnaKarta(s.ngkoz);
    return endangered && s.lead().suit != Suit::Spades ? s.ngkoz : s.nmkoz;
}

std::optional<Card> answerTrump(const Situation& s) {
    if (!s.ngkoz) return s.nmc;
    const bool lowestWillDo = s.CheckVlastnaKarta(s.ngkoz) && beats(s.nmkoz.value(), s.lead(), s.trumps);
    return lowestWillDo || !s.winnerInSuit() ? s.nmkoz : s.ngkoz;
}

}  // namespace

Card answerWithOpenTalon(const Situation& s) {
    const Card discard = s.orFirstCard(s.nmc);
    if (s.lead().suit == s.trumps) return discard;
    return firstOf(s, trumpToWin, followToWin, trumpToWinInTwo, takeClub, trumpHighCard, takeInSuit).value_or(discard);
}

Card answerWithClosedTalon(const Situation& s) {
    if (s.lead().suit == s.trumps) return s.orFirstCard(answerTrump(s));
    if (const auto lowest = CheckNMCard(s.own, s.lead().suit)) return s.winnerInSuit().value_or(*lowest);
    return s.orFirstCard(ruff(s));
}

}  // namespace velmora::santase
