/*
 * Keeps the rows of draw requests within what the terms allow. Both choose overloads ask offers
 * first, which also checks the index, and then fill the other half of the row if it is empty.
 * Counts are taken afresh from the rows, and requests adds up the finished ones.
 */
#include "games/sergeant_major/rules/draw_form.h"

#include <algorithm>

namespace velmora::sergeant_major {

bool DrawForm::offers(int index, Suit suit) const {
    if (!inUse(index) || suit == terms_.trumps) return false;
    // The row's own suit stays on offer. With 2 clubs held and two other rows naming clubs, a
    // third is refused.
    return row(index).suit == suit || std::ranges::count(rows_, std::optional(suit), &Row::suit) < held_[suit];
}

bool DrawForm::offers(int index, Seat victim) const {
    // A victim at -2 that one row names stands at -1 and can be named once more.
    return inUse(index) && (row(index).victim == victim || balance(victim) < 0);
}

void DrawForm::choose(int index, Suit suit) {
    if (!offers(index, suit)) return;
    Row& chosen = rows_.at(index);
    chosen.suit = suit;
    for (Seat victim : otherSeats(kPlayers)) {
        if (!chosen.victim && offers(index, victim)) chosen.victim = victim;
    }
}

void DrawForm::choose(int index, Seat victim) {
    if (!offers(index, victim)) return;
    Row& chosen = rows_.at(index);
    chosen.victim = victim;
    for (Suit suit : kSuits) {
        if (!chosen.suit && offers(index, suit)) chosen.suit = suit;
    }
}

int DrawForm::balance(Seat seat) const {
    return terms_.LastResult[seat] + static_cast<int>(std::ranges::count(rows_, std::optional(seat), &Row::victim));
}

DrawRequests DrawForm::requests() const {
    DrawRequests requests;
    for (const auto& [suit, victim] : rows_) {
        if (suit && victim) ++requests[*suit][*victim];
    }
    return requests;
}

}  // namespace velmora::sergeant_major
