/*
 * Keeps the points of the four seats, lowers them for shows and finished deals, and logs them as
 * score rows until a seat has none left.
 */
#include "games/okey/rules/match.h"

#include <algorithm>
#include <functional>

#include "games/rules/places.h"

namespace velmora::okey {
namespace {

// A show takes a seat from 3 to 2 and no lower, so it cannot end the match by itself.
constexpr int kSafeFromShow = 2;

}  // namespace

void Match::scoreShow(Seat shower) {
    for (Seat seat : allSeats(kPlayers)) {
        if (seat != shower && points_[seat] > kSafeFromShow) --points_[seat];
    }
    addRow();
}

void Match::scoreDeal(const Deal& deal) {
    const Ending& ending = deal.ending().value();
    for (Seat seat : allSeats(kPlayers)) {
        // Exhausted stacks leave FPlayer at its default, so the way is tested as well; otherwise
        // that seat could escape the point that all four lose.
        const bool finished = seat == ending.FPlayer && ending.m_Way != FinishWay::StacksExhausted;
        if (!finished) points_[seat] -= penalty(ending.m_Way, deal.closedWithOkey());
    }
}

void Match::recordDeal() {
    if (!over()) addRow();
}

bool Match::over() const {
    return std::ranges::min(points_.values) <= 0;
}

int Match::GetPlayerPosition(Seat seat) const {
    return placeOf(seat, points_, std::greater{});
}

std::vector<Seat> Match::winners() const {
    std::vector<Seat> first;
    for (Seat seat : allSeats(kPlayers)) {
        if (GetPlayerPosition(seat) == 1) first.push_back(seat);
    }
    return first;
}

void Match::addRow() {
    // Rows beyond the fiftieth are dropped, while the points go on counting.
    if (rows_.size() < kMostScoreRows) rows_.push_back(points_);
}

}  // namespace velmora::okey
