#include "games/santase/computer/leads.h"

#include "games/rules/first_of.h"

namespace velmora::santase {
namespace {

/// What the computer counts on when it leads its trumps from the top.
struct TrumpRun {
    int addpoint = 0;  ///< The points of those trumps, and of its best marriage.
    int vkoz = 0;      ///< The rounds of trumps that it expects to win.
};

/// The run may bridge one card that is gone. Beyond the gap, only the first card counts as a round.
std::optional<TrumpRun> trumpRun(const Situation& s) {
    if (!s.CheckVlastnaKarta(s.ngkoz)) return std::nullopt;
    if (!s.ngkoz) return TrumpRun{s.marriageBonus(), 1};

    TrumpRun run{s.marriageBonus(), 0};
    int next = strength(*s.ngkoz);
    const auto nextCard = [&] { return s.trump(kRanks.at(next - 1)); };
    const auto cashSequence = [&] {
        int cards = 0;
        for (; next > 0 && s.held(nextCard()); --next, ++cards) run.addpoint += GetCardPoint(nextCard());
        return cards;
    };

    run.vkoz = cashSequence();
    if (next > 0 && s.gone(nextCard())) {
        --next;
        if (cashSequence() > 0) ++run.vkoz;
    }
    return run;
}

Choice cashTrumpsToWin(const Situation& s) {
    const auto run = trumpRun(s);
    return run && s.winsWith(run->addpoint) ? Choice(s.orFirstCard(s.ngkoz)) : std::nullopt;
}

Choice announceMarriage(const Situation& s) {
    return s.ck2040;
}

/// A marriage cannot be announced in the first trick, so an ace goes before its queen.
Choice spareMarriage(const Situation& s) {
    if (s.position.hand > 0 || !s.nmc || s.nmc->rank != Rank::Queen || !s.held({s.nmc->suit, Rank::King})) return {};
    for (const Suit suit : kSuits) {
        if (suit != s.trumps && s.held({suit, Rank::Ace})) return Card{suit, Rank::Ace};
    }
    return {};
}

/// Takes the other seat's last trumps out, if no higher card stands against some plain suit.
Choice drawTrumps(const Situation& s) {
    const int theirs = GetBrojKarti(s.other, s.trumps);
    if (theirs == 0 || theirs > trumpRun(s).value_or(TrumpRun{}).vkoz) return {};

    const auto unopposed = [&](Suit suit) { return suit != s.trumps && s.CheckVlastnaKarta(CheckNGCard(s.own, suit)); };
    return std::ranges::any_of(kSuits, unopposed) ? Choice(s.orFirstCard(s.ngkoz)) : std::nullopt;
}

/// A plain master that the other seat must follow, and so cannot trump.
Choice cashSafeMaster(const Situation& s) {
    for (const Suit suit : kSuits) {
        const auto highest = CheckNGCard(s.own, suit);
        if (suit == s.trumps || !highest) continue;
        if (s.CheckVlastnaKarta(highest) && GetBrojKarti(s.other, suit) > 0) return highest;
    }
    return {};
}

Choice throwAway(const Situation& s) {
    return s.nmc;
}

}  // namespace

Card leadWithOpenTalon(const Situation& s) {
    return s.orFirstCard(firstOf(s, cashTrumpsToWin, announceMarriage, spareMarriage, throwAway));
}

Card leadWithClosedTalon(const Situation& s) {
    return s.orFirstCard(firstOf(s, cashTrumpsToWin, announceMarriage, drawTrumps, cashSafeMaster, throwAway));
}

}  // namespace velmora::santase
