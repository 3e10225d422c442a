/*
 * Answers the questions of the rules of play by searching the hands themselves, so an answer
 * changes as cards leave them. Strength is a card's place in its suit's rank order, counted from
 * one: the master test looks above that place and nextOutBelow steps down from it.
 */
#include "games/belote/computer/situation.h"

#include <algorithm>
#include <utility>

namespace velmora::belote {

Choice Situation::firstHeld(Suit suit, std::initializer_list<Rank> ranks) const {
    for (Rank rank : ranks) {
        if (holds({suit, rank})) return Card{suit, rank};
    }
    return std::nullopt;
}

int Situation::countOut(Suit suit) const {
    int count = 0;
    for (Seat holder : allSeats(kPlayers)) count += GetBrojKarti(suit, holder);
    return count;
}

Choice Situation::CheckNGCard(Suit suit) const {
    const auto held = own(suit);
    if (held.empty()) return std::nullopt;
    return held.back();
}

Choice Situation::CheckNMCard(Suit suit) const {
    const auto held = own(suit);
    if (held.empty()) return std::nullopt;
    return held.front();
}

Card Situation::MinCard() const {
    return std::ranges::min(cards, {}, [this](Card card) { return std::pair(isTrump(card), strengthOf(card)); });
}

bool Situation::CheckCard(Card card) const {
    return std::ranges::any_of(allSeats(kPlayers), [&](Seat holder) { return holds(holder, card); });
}

bool Situation::CheckVlastnaKarta(Card card) const {
    // Skipping as many ranks as the card's strength leaves the higher ones: strength 3 skips
    // indexes 0 to 2. The top rank leaves nothing to search, and so is master.
    const auto above = std::span(rankOrder(card.suit, contract)).subspan(strengthOf(card));
    return std::ranges::none_of(above, [&](Rank rank) { return CheckCard({card.suit, rank}); });
}

Choice Situation::master(Suit suit) const {
    const Choice top = CheckNGCard(suit);
    // Testing the highest card is enough, as it keeps the lower ones from being master.
    return onlyIf(top && CheckVlastnaKarta(*top), top);
}

Choice Situation::nextOutBelow(Card card) const {
    // From strength 4 this tries indexes 2, 1 and 0; the lowest rank has none to try.
    for (int place = strengthOf(card) - 1; place >= 1; --place) {
        const Card lower{card.suit, rankOrder(card.suit, contract).at(place - 1)};
        if (CheckCard(lower)) return lower;
    }
    return std::nullopt;
}

bool Situation::holdsWithNext(Card card) const {
    const Choice lower = nextOutBelow(card);
    return holds(card) && lower && holds(*lower);
}

}  // namespace velmora::belote
