/*
 * Carries the state of a match from deal to deal and finds its winners by comparing totals.
 */
#include "games/sergeant_major/rules/match.h"

#include <algorithm>
#include <iterator>

namespace velmora::sergeant_major {

bool Match::declare(Deal& deal, Declaration declaration) {
    // The deal is asked first, so a refused declaration is not marked as used.
    if (!deal.declare(declaration)) return false;
    setUsed(deal.KoiZapochva(), declaration, true);
    return true;
}

// After a whole round any seat may go on: each still gets its five turns.
void Match::resumeRotation() {
    const auto made = [&](Seat seat) {
        return std::ranges::count_if(kContracts, [&](Declaration contract) { return Obiavi_[seat][contract]; });
    };
    for (Seat seat : allSeats(kPlayers)) {
        // The turn falls to the seat after one that is ahead: with 2, 1 and 1 contracts made, seat
        // 2 declares. Equal counts leave the declarer as it was.
        if (made(seat) > made(after(seat))) KoiZapochva_ = after(seat);
    }
}

void Match::countDeal(const Results& results) {
    ++played_;
    LastResult_ = results;
    KoiZapochva_ = after(KoiZapochva_);
}

std::vector<Seat> winners(const Results& totals) {
    std::vector<Seat> seats;
    std::ranges::copy_if(allSeats(kPlayers), std::back_inserter(seats), [&](Seat seat) { return wins(seat, totals); });
    return seats;
}

bool wins(Seat seat, const Results& totals) {
    return totals[seat] == std::ranges::max(totals);
}

}  // namespace velmora::sergeant_major
