/*
 * Chooses the lead of the declarer's side from its sure tricks and from the number of hidden cards
 * above each hand's best ones. Small rules return a card or kNoCard; firstOf tries rules in turn
 * and firstIn tries one rule on suit after suit, so the order of a list is the order of
 * preference. In a suit, own is the seat on lead, open its partner and hidden the defenders. With
 * trumps, ruffing losers and drawing trumps come before the side suits.
 */
#include "games/bridge/computer/play/declarer_lead.h"

#include <cstdlib>

#include "games/bridge/computer/play/sure_tricks.h"
#include "games/rules/first_of.h"

namespace velmora::bridge::play {
namespace {

// Ways to play one suit.

Code ownWinner(const SuitPicture& suit) {
    return onlyIf(SurePlayer(suit) >= 1, suit.high());
}

Code toPartnersWinner(const SuitPicture& suit) {
    return onlyIf(SurePartner(suit) >= 1, suit.low());
}

/// The short hand's winners go first, or they block the suit.
Code winnerThatDoesNotBlock(const SuitPicture& suit) {
    // With 2 sure tricks here and 1 opposite, a hand of 4 cards facing 2 holds its winners back;
    // winnerThatDrawsAll still cashes them when fewer than 2 cards are hidden.
    const bool needsNoHelp = SurePlayer(suit) == SureHands(suit) || SurePartner(suit) == 0;
    return onlyIf(suit.own.size() <= suit.open.size() || needsNoHelp, ownWinner(suit));
}

Code winnerThatDrawsAll(const SuitPicture& suit) {
    // Even if one defender holds all the hidden cards, that many winners draw them.
    return onlyIf(SurePlayer(suit) > suit.hidden.size(), ownWinner(suit));
}

Code cash(const SuitPicture& suit) {
    return firstOf(suit, winnerThatDoesNotBlock, winnerThatDrawsAll);
}

Code run(const SuitPicture& suit) {
    return firstOf(suit, cash, toPartnersWinner);
}

Code toShortHandFirst(const SuitPicture& suit) {
    return onlyIf(suit.open.size() < suit.own.size() && SurePlayer(suit) < SureHands(suit), toPartnersWinner(suit));
}

// Leading towards the partner's honours.

/// The partner's highest cards have just so many hidden cards above them: {0, 1} is ace and queen without the king.
bool partnerHas(const SuitPicture& suit, std::initializer_list<int> betters) {
    // all_of reads the list from the front, so place runs 1, 2, 3 in step with it. The size test
    // comes first and keeps place within the partner's cards.
    int place = 0;
    return suit.open.size() >= std::ssize(betters) &&
           std::ranges::all_of(betters, [&](int count) { return suit.overOpen(++place) == count; });
}

template <int... kBetters>
Code towards(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) { return partnerHas(suit, {kBetters...}); });
}

// The counts are relative to the cards still out: <0, 1> fits ace and queen while the king is out,
// and also king and jack once the ace has gone and the queen is out.
constexpr auto towardsKingQueen = towards<1, 1>;
constexpr auto towardsAceQueenJack = towards<0, 1, 1>;
constexpr auto towardsAceQueen = towards<0, 1>;
constexpr auto towardsKingJack = towards<1, 2>;
constexpr auto towardsAceJack = towards<0, 2>;
constexpr auto towardsQueenJack = towards<2, 2>;

Code kingOppositeQueen(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) {
        // One hidden card beats the best of both hands, and two singletons would fall in the same
        // trick, so one hand must have a second card.
        return suit.overOwn(1) == 1 && partnerHas(suit, {1}) && std::max(suit.own.size(), suit.open.size()) > 1;
    });
}

/// With five cards out or fewer the queen may drop.
Code towardsAceKingJack(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) { return partnerHas(suit, {0, 0, 1}) && suit.hidden.size() > 5; });
}

Code honoursInBothHands(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) {
        const auto isHonour = [&](int place) { return suit.overOwn(place) == 1 || suit.overOwn(place) == 2; };
        return !suit.open.empty() && suit.overOpen(1) <= 2 && (isHonour(1) || isHonour(2));
    });
}

Code againstOneHonour(const Situation& s) {
    return firstOf(s, kingOppositeQueen, towardsKingQueen, towardsAceQueenJack, towardsAceKingJack, towardsAceQueen);
}

Code againstTwoHonours(const Situation& s) {
    return firstOf(s, towardsKingJack, towardsAceJack, towardsQueenJack, honoursInBothHands);
}

// Crossing to the partner.

/// An entry: the partner can win a trick in the suit, and the side still has it under control afterwards.
bool Slizalka(const SuitPicture& suit) {
    return SureHands(suit) >= 2 && SurePartner(suit) >= 1;
}

// Judges the seat's own cards as a target for a lead from the partner: ace and queen (0, 1), ace,
// king and jack (0, 0, 1) or king and queen (1, 1) pass.
bool betterLedTowards(const SuitPicture& suit) {
    if (suit.overOwn(1) == 0) return suit.overOwn(2) == 1 || suit.overOwn(3) == 1;
    return suit.overOwn(1) == 1 && (suit.overOwn(2) == 1 || suit.overOwn(3) == 2);
}

Code crossForAFinesse(const Situation& s) {
    const auto entries = std::ranges::count_if(s.sideSuits(), Slizalka);
    if (entries == 0) return kNoCard;
    return firstIn(s.sideSuits(), [&](const SuitPicture& target) {
        // If the target is itself the only entry, the partner needs one card to win with and
        // another to lead back.
        const int needed = entries == 1 && Slizalka(target) ? 2 : 1;
        if (target.open.size() < needed || !betterLedTowards(target)) return kNoCard;
        // Suits are told apart by address, so both walks must see the same SuitPicture objects.
        // The target's own low card is left for the case where it is the only entry.
        const Code entry = lowWhere(s, [&](const SuitPicture& suit) { return &suit != &target && Slizalka(suit); });
        return entry ? entry : target.low();
    });
}

// With nothing better to do.

Code lopsidedSuit(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) { return std::abs(suit.own.size() - suit.open.size()) >= 3; });
}

Code anyWinner(const Situation& s) {
    return firstIn(s.sideSuits(), [](const SuitPicture& suit) { return firstOf(suit, ownWinner, toPartnersWinner); });
}

Code suitWithNothingToLose(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) { return suit.overOwn(1) >= 2 && suit.overOpen(1) >= 2; });
}

Code towardsKing(const Situation& s) {
    return lowWhere(s, [](const SuitPicture& suit) { return suit.overOpen(1) == 1; });
}

Code bestFit(const Situation& s) {
    const auto together = [](const SuitPicture& suit) { return suit.own.size() + suit.open.size(); };
    return std::ranges::max(s.sideSuits(), {}, together).low();
}

Code markTime(const Situation& s) {
    return firstOf(s, lopsidedSuit, anyWinner, suitWithNothingToLose, towardsKing, bestFit);
}

// No trumps.

Code cashOwnWinners(const Situation& s) {
    return firstIn(s.sideSuits(), cash);
}

Code cashPartnersWinners(const Situation& s) {
    return firstIn(s.sideSuits(), toPartnersWinner);
}

Code runSolidSuit(const Situation& s) {
    return firstIn(s.sideSuits(), [](const SuitPicture& suit) { return onlyIf(outlastsEvenBreak(suit), run(suit)); });
}

Code playForEvenBreak(const Situation& s) {
    return firstIn(s.sideSuits(), [](const SuitPicture& suit) {
        // With 3 sure tricks and 6 hidden cards, a 3-3 break is drained in three rounds, and the
        // longer hand may then have cards over.
        return onlyIf(2 * SureHands(suit) == suit.hidden.size() && suit.own.size() != suit.open.size(), run(suit));
    });
}

Code leadAtNoTrumps(const Situation& s) {
    const int sure = BroiSureHands(s);
    // Asks for at least one sure trick, as otherwise there is nothing to cash even when the
    // contract is covered.
    if (sure >= 1 && (contractCovered(s) || sure >= s.tricksLeft())) {
        return firstOf(s, cashOwnWinners, cashPartnersWinners);
    }
    return firstOf(s, runSolidSuit, againstOneHonour, playForEvenBreak, againstTwoHonours, crossForAFinesse, markTime);
}

// With trumps.

bool partnerCanRuff(const Situation& s, const SuitPicture& suit) {
    return suit.open.empty() && !s.trumps().open.empty();
}

Code ruffLoserInShortHand(const Situation& s) {
    if (s.trumps().open.size() > s.trumps().own.size()) return kNoCard;
    return lowWhere(s, [&](const SuitPicture& suit) { return partnerCanRuff(s, suit) && suit.overOwn(1) > 0; });
}

Code drawTrumps(const Situation& s) {
    const SuitPicture& trumps = s.trumps();
    const int out = trumps.hidden.size();
    // The longer trump hand needs at least one more than half of the trumps out: against 5, four
    // cards will do (8 >= 7) and three will not (6 < 7).
    if (out == 0 || 2 * std::max(trumps.own.size(), trumps.open.size()) < out + 2) return kNoCard;
    const bool fromTheTop = 2 * SureHands(trumps) >= out && trumps.overOwn(1) == 0 && trumps.overOpen(1) > 0;
    return fromTheTop ? trumps.high() : trumps.low();
}

Code cashSideSuits(const Situation& s) {
    return firstIn(s.sideSuits(), [&](const SuitPicture& suit) {
        if (partnerCanRuff(s, suit) && SurePlayer(suit) == 0) return suit.low();
        return firstOf(suit, winnerThatDoesNotBlock, toPartnersWinner);
    });
}

Code topTrump(const Situation& s) {
    return s.trumps().high();
}

/// A suit that is solid, or whose winners leave one hand void.
Code clearSideSuit(const Situation& s) {
    return firstIn(s.sideSuits(), [](const SuitPicture& suit) {
        // Lengths of 5 and 2 with 2 sure tricks pass: two rounds leave the shorter hand void.
        const bool clears = outlastsEvenBreak(suit) || std::min(suit.own.size(), suit.open.size()) <= SureHands(suit);
        return onlyIf(clears, firstOf(suit, toShortHandFirst, ownWinner, toPartnersWinner));
    });
}

Code givePartnerARuff(const Situation& s) {
    return lowWhere(s, [&](const SuitPicture& suit) { return partnerCanRuff(s, suit); });
}

/// The seat could ruff a suit of the partner's, and can put him on lead.
bool gotoslizane(const Situation& s) {
    const SuitPicture& trumps = s.trumps();
    const auto ruffable = [](const SuitPicture& suit) { return suit.own.empty() && !suit.open.empty(); };
    const bool reachable = cashPartnersWinners(s) || (trumps.open.size() >= 2 && toPartnersWinner(trumps));
    return !trumps.own.empty() && std::ranges::any_of(s.sideSuits(), ruffable) && reachable;
}

Code prepareARuff(const Situation& s) {
    return firstIn(s.sideSuits(), [&](const SuitPicture& suit) {
        const int length = suit.own.size();
        const bool here = length < suit.open.size() && length < SureHands(suit) && !s.trumps().own.empty();
        const bool opposite = suit.open.size() < length && !s.trumps().open.empty();
        return onlyIf(here || opposite, firstOf(suit, toShortHandFirst, ownWinner));
    });
}

Code developUnlessCrossing(const Situation& s) {
    // When the seat could ruff after crossing, these rules stand aside so that crossForAFinesse,
    // next in playSideSuits, gets its turn.
    return gotoslizane(s) ? kNoCard : firstOf(s, prepareARuff, againstTwoHonours);
}

Code playSideSuits(const Situation& s) {
    const int sure = BroiSureHands(s);
    const bool enough = sure >= 1 && (contractCovered(s) || sure == kTricks - s.contract.bid.level);
    // While a defender may hold a trump, side winners can be ruffed, so plain cashing waits until
    // none is hidden.
    if (enough && s.trumps().hidden.empty()) return firstOf(s, cashSideSuits, topTrump);
    return firstOf(s, clearSideSuit, givePartnerARuff, againstOneHonour, developUnlessCrossing, crossForAFinesse,
                   markTime);
}

}  // namespace

// Ruffing losers comes before drawing trumps, because each round drawn may take a trump from the
// short hand.
Code declarerLead(const Situation& s) {
    return s.noTrumps() ? leadAtNoTrumps(s) : firstOf(s, ruffLoserInShortHand, drawTrumps, playSideSuits);
}

}  // namespace velmora::bridge::play
