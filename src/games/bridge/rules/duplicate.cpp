/*
 * Scores a duplicate board in IMPs against what the cards were expected to earn. scoreBoard takes
 * the duties of both sides from the dealt hands, sets the points of the contract against them and
 * converts the difference. Everything is told from the declaring side's view, so a caller who
 * wants our view must turn the sign when that side is Them.
 */
#include "games/bridge/rules/duplicate.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace velmora::bridge {
namespace {

constexpr int kFitLength = 8;
constexpr int kLeastPointsForDuty = 20;

/// By high-card points. Not vulnerable with no fit, one, and more; then the same vulnerable.
constexpr std::array<std::array<int, 6>, 20> kDuties{{
    {0, 80, 110, 0, 80, 190},              // 20
    {70, 110, 170, 70, 110, 270},          // 21
    {80, 110, 190, 80, 170, 290},          // 22
    {80, 170, 300, 80, 210, 400},          // 23
    {170, 190, 400, 270, 290, 600},        // 24
    {190, 400, 410, 290, 600, 610},        // 25
    {400, 410, 420, 600, 610, 620},        // 26
    {400, 420, 450, 600, 620, 650},        // 27
    {420, 430, 460, 620, 630, 660},        // 28
    {450, 460, 480, 650, 660, 680},        // 29
    {460, 460, 950, 660, 660, 1370},       // 30
    {460, 920, 980, 660, 1370, 1400},      // 31
    {480, 960, 980, 680, 1400, 1430},      // 32
    {950, 980, 990, 1370, 1400, 1430},     // 33
    {980, 980, 1450, 1400, 1400, 2150},    // 34
    {980, 980, 1480, 1400, 1430, 2180},    // 35
    {990, 1450, 1480, 1440, 2150, 2180},   // 36
    {1450, 1480, 1480, 2150, 2180, 2180},  // 37
    {1480, 1480, 1500, 2180, 2180, 2200},  // 38
    {1500, 1500, 1500, 2200, 2200, 2200},  // 39 and 40
}};

/// The least difference that earns one IMP, two, and so on.
constexpr std::array kImpSteps{20,  50,  90,  130,  170,  220,  270,  320,  370,  430, 500,
                               600, 750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500};

// The game test must come first, since a game such as 3NT is also above two spades and would
// otherwise earn only a part score's bonus.
int contractBonus(Bid bid, bool vulnerable) {
    if (trickScore(bid) >= 100) return vulnerable ? 500 : 300;
    if (bid > Bid{2, Denomination::Spades}) return vulnerable ? 200 : 100;
    return 50;
}

int dutyOf(Side side, const Hands& dealt, Zone zone) {
    Hand cards;
    for (Seat seat : allSeats(kPlayers)) {
        if (sideOf(seat) == side) cards.insert(cards.end(), dealt[seat].begin(), dealt[seat].end());
    }
    const auto fits = std::ranges::count_if(kSuits, [&](Suit suit) { return lengthOf(suit, cards) >= kFitLength; });
    return CalkZaduljenie(static_cast<int>(fits), vulnerable(side, zone), highCardPoints(cards));
}

}  // namespace

int CalkZaduljenie(int fits, bool vulnerable, int points) {
    if (points < kLeastPointsForDuty) return 0;
    // The early return keeps this index from going below 0, and 40 points share the row of 39.
    // With 25 points and one fit, row 5 gives 400, or 600 when vulnerable.
    const auto& row = kDuties.at(std::min<std::size_t>(points - kLeastPointsForDuty, kDuties.size() - 1));
    return row.at(std::min(fits, 2) + (vulnerable ? 3 : 0));
}

int CalcIzkarani(const Contract& contract, int tricks, bool vulnerable) {
    const int surplus = tricks - contract.tricksNeeded();
    if (surplus < 0) return -undertrickScore(contract.stake, vulnerable, -surplus);
    return trickScore(contract.bid) + contractBonus(contract.bid, vulnerable) +
           slamBonus(contract.bid.level, vulnerable) + insultBonus(contract.stake) +
           overtrickScore(contract, vulnerable, surplus);
}

int CalkImps(int difference) {
    // Counts the steps that the difference reaches, so the table must stay in ascending order: 19
    // gives 0, 20 gives 1, 250 gives 6.
    const auto imps = static_cast<int>(std::ranges::upper_bound(kImpSteps, std::abs(difference)) - kImpSteps.begin());
    return difference < 0 ? -imps : imps;
}

BoardScore scoreBoard(const DealResult& deal, Zone zone) {
    BoardScore score;
    if (deal.contract) score.side = deal.contract->side();
    const int own = dutyOf(score.side, deal.NachalniKarti, zone);
    const int theirs = dutyOf(other(score.side), deal.NachalniKarti, zone);
    if (deal.contract) {
        // A pack holds 40 points, so both duties can be above 0 only at 20 each, and then the
        // declaring side's counts.
        score.duty = own > 0 ? own : -theirs;
        score.Izkarani = CalcIzkarani(*deal.contract, deal.tricks, vulnerable(score.side, zone));
    } else {
        // Every client books a pass-out to its own opponents; only the difference reads the same from both sides.
        score.duty = own - theirs;
    }
    score.imps = CalkImps(score.Izkarani - score.duty);
    return score;
}

}  // namespace velmora::bridge
