#include "games/bridge/computer/bidding/later_rounds.h"

#include "games/rules/first_of.h"

namespace velmora::bridge::bidding {
namespace {

using enum Suit;

template <class Test>
std::optional<Suit> highestSuit(Test qualifies) {
    std::optional<Suit> found;
    for (Suit suit : kSuits) {
        if (qualifies(suit)) found = suit;
    }
    return found;
}

/// The side's points together.
int Ob6toPts(const Situation& s) {
    return s.hand.Points + s.partner.GestPoints;
}

std::optional<Suit> fit(const Situation& s) {
    return highestSuit([&](Suit suit) { return s.hand.Broi[suit] + s.partner.MinBroi[suit] >= 8; });
}

/// The suit to rebid: it is longer than the seat has shown.
std::optional<Suit> zaUdaljavan(const Situation& s) {
    return highestSuit([&](Suit suit) { return s.own.MinBroi[suit] > 0 && s.hand.Broi[suit] > s.own.MinBroi[suit]; });
}

/// A suit of four or more cards that the seat has not shown.
std::optional<Suit> neobqvena(const Situation& s) {
    return highestSuit([&](Suit suit) { return s.own.MinBroi[suit] == 0 && s.hand.Broi[suit] >= 4; });
}

Wish doubleOpponents(const Situation& s) {
    return when(!s.IPlay && s.undoubled, kDouble);
}

Wish respectSignOff(const Situation& s) {
    return when(s.partner.CloseAnons && s.IPlay, kPass);
}

/// One level up: clubs for no ace or three, diamonds for one or four, hearts for two.
Wish answerAceAsk(const Situation& s) {
    if (!s.partner.AskingAsa) return std::nullopt;
    const int level = s.BestAnons.value().level + 1;
    return firstWish(
        {doubleOpponents(s), when(level <= kHighestLevel, at(level, kSuits.at(s.hand.BroiAsa % 3))), kPass});
}

/// An answer stands for two counts, three apart. The higher is assumed wherever the pack has room for it.
bool allAces(const Situation& s) {
    const int least = s.hand.BroiAsa + s.partner.BroiAsa - 1;
    return least == 1 || least >= 4;
}

Wish placeSlam(const Situation& s) {
    if (s.partner.BroiAsa == 0) return std::nullopt;
    if (const Wish wish = doubleOpponents(s)) return wish;
    const auto trumps = fit(s);
    if (Ob6toPts(s) < 32 && !trumps && !allAces(s) && s.undoubled) return kPass;
    const int level = Ob6toPts(s) >= 36 && allAces(s) ? 7 : 6;
    return trumps ? at(level, *trumps) : noTrump(level);
}

/// One club with 11 points promised no clubs, so the rebid tells where the seat's suit is.
Call rebidMinimumClub(const Situation& s) {
    bool onlyClubs = true;
    for (Suit suit : {Diamonds, Hearts, Spades}) {
        if (s.hand.Broi[suit] < 4) continue;
        onlyClubs = false;
        if (const Wish wish = s.bidOrDouble(at(1, suit))) return *wish;
    }
    return when(onlyClubs, s.bidOrDouble(noTrump(2))).value_or(kPass);
}

Wish rebidAfterOneClub(const Situation& s) {
    if (!s.afterOneClub || s.hand.Points < 11) return std::nullopt;
    if (s.hand.Points == 11) return rebidMinimumClub(s);
    return firstWish({s.bidOrDouble(at(2, Clubs)), s.bidOrDouble(at(3, Clubs))});
}

/// Bids the suit as cheaply as it can, up to the three level; the opponents' bid in it is doubled instead.
Wish showSuit(const Situation& s, std::optional<Suit> suit, int highestLevelDoubled) {
    if (!suit) return std::nullopt;
    const auto [nivo, boq] = s.BestAnons.value();
    if (boq == denominationOf(*suit) && !s.IPlay) return when(nivo <= highestLevelDoubled, doubleOpponents(s));
    const int level = denominationOf(*suit) > boq ? nivo : nivo + 1;
    return when(level <= 3, at(level, *suit));
}

Wish competeForPartScore(const Situation& s) {
    if (const auto trumps = fit(s)) {
        const auto [nivo, boq] = s.BestAnons.value();
        return when(nivo < 3 || boq < denominationOf(*trumps), at(3, *trumps));
    }
    return firstWish({showSuit(s, zaUdaljavan(s), 2), showSuit(s, neobqvena(s), 2), when(s.IPlay, s.bid(noTrump(2)))});
}

Wish headForGame(const Situation& s) {
    const auto trumps = fit(s);
    const Wish inSuit = trumps ? when(isMajor(*trumps), s.bid(gameIn(*trumps)))
                               : firstWish({showSuit(s, zaUdaljavan(s), 3), showSuit(s, neobqvena(s), 2)});
    return firstWish({inSuit, s.bid(noTrump(3)), doubleOpponents(s)});
}

Wish byCombinedPoints(const Situation& s) {
    if (Ob6toPts(s) < 22) return kPass;
    return Ob6toPts(s) >= (fit(s) ? 25 : 26) ? headForGame(s) : competeForPartScore(s);
}

}  // namespace

Call laterRound(const Situation& s) {
    return firstOf(s, respectSignOff, answerAceAsk, placeSlam, rebidAfterOneClub, byCombinedPoints).value_or(kPass);
}

}  // namespace velmora::bridge::bidding
