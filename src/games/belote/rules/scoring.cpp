/*
 * Turns the takings of a deal into match points. scoreDeal first completes the deal points in
 * m_rez with belotes, announcements and the capot bonus, and only then compares the sides to
 * choose between a drawn and a decided deal. Both of those read m_rez and capot, so they must run
 * last.
 */
#include "games/belote/rules/scoring.h"

#include <algorithm>

namespace velmora::belote {
namespace {

constexpr int kCapotBonus = 90;

/// What is added to deal points before they are cut to tens.
struct Rounding {
    int contractors;
    int defenders;
    int pot;
};

// The additions make the two shares sum to the pot. A suit deal has 162 card points: 86 for the
// contractors and 76 for the defenders give 89 / 10 = 8 and 80 / 10 = 8, and the pot is 160 / 10 =
// 16.
Rounding roundingFor(Contract contract) {
    switch (contract) {
        case Contract::NoTrumps: return {.contractors = 4, .defenders = 5, .pot = 0};
        case Contract::AllTrumps: return {.contractors = 5, .defenders = 6, .pot = 2};
        default: return {.contractors = 3, .defenders = 4, .pot = -2};
    }
}

/// Runs compete with runs and fours with fours: a side counts all of a sort if its best beats the other side's best.
bool counts(Announcement announcement, Side side, const PerPlayer<Announcements>& declared) {
    PerSide<int> best;
    for (Seat seat : allSeats(kPlayers)) {
        for (const auto& rival : declared[seat]) {
            if (!rival || rival->isRun() != announcement.isRun()) continue;
            best[sideOf(seat)] = std::max(best[sideOf(seat)], rival->code());
        }
    }
    return best[side] > best[other(side)];
}

void addDeclarations(DealScore& score) {
    for (Seat seat : allSeats(kPlayers)) {
        const Side side = sideOf(seat);
        score.m_rez[side] += kBelotePoints * score.belotes[seat];
        for (int slot = 0; slot < kAnnouncementSlots; ++slot) {
            const auto& announcement = score.declared[seat][slot];
            // An empty slot is marked true, which leaves false for a declared announcement that
            // does not count.
            score.dis[seat][slot] = !announcement || counts(*announcement, side, score.declared);
            if (announcement && score.dis[seat][slot]) score.m_rez[side] += PointTerci(*announcement);
        }
    }
}

/// All the match points of the deal. A capot is never multiplied.
int pot(const DealScore& score, const StandingBid& bid) {
    const int multiplier = score.capot ? 1 : static_cast<int>(bid.stake);
    // The product is formed before the division: a multiplier of 2 on 162 points gives 2 * 160 /
    // 10 = 32.
    return multiplier * (score.m_rez.us + score.m_rez.them + roundingFor(bid.contract).pot) / 10;
}

/// The side that had the last word in the bidding leaves its half hanging.
void shareDrawnDeal(DealScore& score, const StandingBid& bid, int hanging) {
    // In a plain draw at 81 each, half is 85 / 10 = 8. The side that did not call last scores it,
    // and as much again joins what already hangs.
    const int half =
        bid.stake == Stake::Plain ? (score.m_rez.us + roundingFor(bid.contract).defenders) / 10 : pot(score, bid) / 2;
    score.m_crez[other(sideOf(bid.lastCaller))] = half;
    score.Visiashti = hanging + half;
}

void shareDecidedDeal(DealScore& score, const StandingBid& bid, int hanging) {
    const Side winners = score.m_rez.us > score.m_rez.them ? Side::Us : Side::Them;
    // Points are shared only when the bid is plain and its side wins. Otherwise the winners take
    // the whole pot; in a plain deal that means the contract has failed.
    if (bid.stake == Stake::Plain && winners == sideOf(bid.lastCaller)) {
        const Rounding rounding = roundingFor(bid.contract);
        score.m_crez[winners] = (score.m_rez[winners] + rounding.contractors) / 10;
        score.m_crez[other(winners)] = (score.m_rez[other(winners)] + rounding.defenders) / 10;
    } else {
        score.m_crez[winners] = pot(score, bid);
        score.inside = bid.stake == Stake::Plain;
    }
    score.m_crez[winners] += hanging;
    // Visiashti keeps its default of 0, so nothing hangs after a decided deal.
    score.paidOut = hanging;
}

}  // namespace

DealScore scoreDeal(const Takings& takings, const StandingBid& bid, int Visiashti) {
    DealScore score{.m_rez = takings.cardPoints, .belotes = takings.belotes, .declared = takings.declared};
    addDeclarations(score);
    for (Side side : kSides) {
        if (!takings.kapo[other(side)]) continue;
        score.capot = true;
        score.m_rez[side] += kCapotBonus;
    }

    score.drawn = score.m_rez.us == score.m_rez.them;
    if (score.drawn) {
        shareDrawnDeal(score, bid, Visiashti);
    } else {
        shareDecidedDeal(score, bid, Visiashti);
    }
    return score;
}

}  // namespace velmora::belote
