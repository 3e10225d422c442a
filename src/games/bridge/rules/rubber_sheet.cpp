/*
 * Keeps the score sheet of a rubber in two lists of rows, below and above the line. PisaneRubber
 * books a deal: the contract's own points go below, where they may complete a game, and the rest
 * goes above. The other methods work their answers out from the rows, so the order of the rows
 * below the line matters.
 */
#include "games/bridge/rules/rubber_sheet.h"

#include <algorithm>

#include "games/bridge/rules/rubber_line.h"

namespace velmora::bridge {
namespace {

using namespace rubber_line;
using Rows = std::vector<RubberRow>;

constexpr int kGamePoints = 100;

/// No points, no row.
void write(Rows& rows, Side side, int points, int code) {
    if (points == 0) return;
    RubberRow row{{}, code};
    row.points[side] = points;
    rows.push_back(row);
}

/// What a made contract scores below the line.
int CalcUnderlineResult(const Contract& contract) {
    constexpr std::array kFactors{1, 2, 4};
    // Here a double does count towards game: two hearts doubled score 60 * 2 = 120.
    return trickScore(contract.bid) * kFactors.at(static_cast<int>(contract.stake));
}

int honourBonus(const Hand& hand, Trumps trumps) {
    const auto honours = std::ranges::count_if(hand, [&](Card card) {
        // Honours are counted within one hand: the five top trumps, or the aces when there are no
        // trumps. Four trump honours earn 100, while five, or four aces at no trumps, earn 150.
        return trumps ? card.suit == trumps && card.rank >= Rank::Ten : card.rank == Rank::Ace;
    });
    if (honours < 4) return 0;
    return trumps && honours == 4 ? 100 : 150;
}

void writeTricksAndBonuses(Rows& rows, const Contract& contract, int surplus, bool vulnerable) {
    const Side side = contract.side();
    const int oddTricks = OddTricks{surplus, contract.stake, vulnerable}.code();
    if (surplus < 0) return write(rows, other(side), undertrickScore(contract.stake, vulnerable, -surplus), oddTricks);

    const int level = contract.bid.level;
    write(rows, side, overtrickScore(contract, vulnerable, surplus), oddTricks);
    // Lower levels also get the small slam's code here, but with no bonus write adds no row.
    write(rows, side, slamBonus(level, vulnerable), (level == 7 ? kGrandSlam : kSmallSlam) + (vulnerable ? 1 : 0));
    write(rows, side, insultBonus(contract.stake), contract.stake == Stake::Doubled ? kMadeDoubled : kMadeRedoubled);
}

}  // namespace

PerSide<int> RubberSheet::totals() const {
    PerSide<int> sums;
    for (Side side : kSides) {
        for (const RubberRow& row : UnderResult) sums[side] += row.points[side];
        for (const RubberRow& row : UpResult) sums[side] += row.points[side];
    }
    return sums;
}

int RubberSheet::partScore(Side side) const {
    int sum = 0;
    // A game line wipes out the part scores of both sides.
    for (const RubberRow& row : UnderResult) sum = row.code == kGame ? 0 : sum + row.points[side];
    return sum;
}

std::optional<Side> RubberSheet::winnerOfLastGame() const {
    std::optional<Side> scorer;
    std::optional<Side> winner;
    for (const RubberRow& row : UnderResult) {
        if (row.code == kGame) {
            winner = scorer;
        } else {
            // The contract that completes a game is the row just before its line, so the last
            // scorer is the winner.
            scorer = row.points.us > 0 ? Side::Us : Side::Them;
        }
    }
    return winner;
}

std::optional<Side> RubberSheet::PisaneRubber(const DealResult& deal, Zone zone) {
    if (!deal.contract) return std::nullopt;
    const Contract& contract = *deal.contract;
    const Side side = contract.side();
    const bool made = deal.surplus() >= 0;

    if (made)
        write(UnderResult, side, CalcUnderlineResult(contract), MadeContract{contract.bid, contract.stake}.code());
    // Needs the new row already written and the game line not yet drawn, as that line would bring
    // the sum back to 0. An earlier 60 and a new 40 make a game.
    const bool game = made && partScore(side) >= kGamePoints;
    if (game) UnderResult.push_back({{}, kGame});

    writeTricksAndBonuses(UpResult, contract, deal.surplus(), vulnerable(side, zone));
    for (Seat seat : allSeats(kPlayers)) {
        // Honours go to the side that holds them, even if it defended or the contract failed.
        write(UpResult, sideOf(seat), honourBonus(deal.NachalniKarti[seat], contract.trumps()), kHonours);
    }
    // The zone is still the one the deal was played in. A vulnerable side that wins a game ends
    // the rubber, for 500 if the other side is vulnerable too and 700 if not.
    if (game && vulnerable(side, zone)) write(UpResult, side, zone == Zone::Both ? 500 : 700, kRubberBonus);
    return game ? std::optional(side) : std::nullopt;
}

}  // namespace velmora::bridge
