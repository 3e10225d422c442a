#pragma once

#include <algorithm>
#include <vector>

#include "core/seat.h"

/// The table host tells every client everything in that client's own numbering, in which it sits at seat 1.
/// A single seat is turned with Seat::seenFrom. Watchers see the table from the host's seat.
namespace velmora {

/// The host's seats in the order in which the client at `viewer` numbers them, its own first.
inline std::vector<Seat> seatsFrom(Seat viewer, int players) {
    std::vector<Seat> seats;
    for (int steps = 0; steps < players; ++steps) seats.push_back(viewer.next(players, steps));
    return seats;
}

/// A deal as `viewer` holds it: the hands of `handSize` turned so that its own comes first. What follows the hands,
/// a talon or a stock, keeps its order.
template <class T>
std::vector<T> dealSeenFrom(Seat viewer, int players, int handSize, std::vector<T> deal) {
    const std::ptrdiff_t inHands = std::ptrdiff_t{players} * handSize;
    if (std::ssize(deal) < inHands) throw std::out_of_range("the deal is shorter than its hands");
    std::rotate(deal.begin(), deal.begin() + (viewer.number() - 1) * handSize, deal.begin() + inHands);
    return deal;
}

/// A row of scores, one for each seat or for each of two partnerships, with that of `viewer` first.
template <class T>
std::vector<T> rowSeenFrom(Seat viewer, std::vector<T> row) {
    if (!row.empty()) std::rotate(row.begin(), row.begin() + (viewer.number() - 1) % std::ssize(row), row.end());
    return row;
}

}  // namespace velmora
