#include "games/sergeant_major/computer/drawing.h"

#include <algorithm>

namespace velmora::sergeant_major {
namespace {

using enum Rank;

/// A side suit that the taker holds.
struct Candidate {
    Suit suit;
    int length;
    Rank top;
    /// Of no meaning in a suit of fewer than three cards.
    Rank third;
    /// Both other seats can be drawn from, so the suit's top cards are sure to be within reach.
    bool twoVictims;
    int wanted = 0;
};

/// Whether one sweep over the suits gives this one another draw.
using Sweep = bool (*)(const Candidate&);

/// Long suits that lack their top cards gain most, so they are served first.
constexpr std::array<Sweep, 12> kSweeps{
    [](const Candidate& c) { return c.top <= Queen && c.length > 5 && c.wanted < 2; },
    [](const Candidate& c) { return c.top == King && c.length > 5 && c.wanted < 2; },
    [](const Candidate& c) { return c.top <= Queen && c.length >= 3 && c.length <= 5 && c.wanted < 2; },
    [](const Candidate& c) { return c.twoVictims && c.length > 5 && c.third <= Ten && c.wanted < 2; },
    [](const Candidate& c) { return c.twoVictims && c.length > 5 && c.third <= Jack && c.wanted < 2; },
    [](const Candidate& c) { return c.twoVictims && c.top <= Queen && c.length >= 3 && c.wanted < 2; },
    [](const Candidate& c) { return c.top == King && c.length >= 2 && c.length <= 5 && c.wanted < 2; },
    [](const Candidate& c) { return c.twoVictims && c.top == King && c.length >= 2 && c.wanted < 2; },
    [](const Candidate& c) { return c.top == King && c.length >= 5 && c.wanted < c.length; },
    [](const Candidate& c) { return c.twoVictims && c.top == King && c.length >= 5 && c.wanted < c.length; },
    [](const Candidate& c) { return c.wanted < c.length && c.wanted < 3; },
    [](const Candidate& c) { return c.wanted < c.length; },
};

std::vector<Candidate> candidatesOf(Seat taker, const Hand& hand, const DrawTerms& terms) {
    const bool twoVictims = terms.LastResult[after(taker)] < 0 && terms.LastResult[after(taker, 2)] < 0;
    std::vector<Candidate> candidates;
    for (Suit suit : kSuits) {
        const std::vector<Card> cards = cardsOfSuit(hand, suit);
        if (suit == terms.trumps || cards.empty()) continue;
        const int length = static_cast<int>(cards.size());
        candidates.push_back({suit, length, cards.front().rank, length < 3 ? Two : cards[2].rank, twoVictims});
    }
    return candidates;
}

void shareDraws(std::vector<Candidate>& candidates, int draws) {
    for (Sweep sweep : kSweeps) {
        for (Candidate& candidate : candidates) {
            if (draws <= 0 || !sweep(candidate)) continue;
            ++candidate.wanted;
            --draws;
        }
    }
}

/// The victims take turns to give one card in every suit that is wanted. Draws that nobody owes are dropped.
DrawRequests assignVictims(std::vector<Candidate> candidates, Results unsettled) {
    DrawRequests requests;
    for (bool assigned = true; assigned;) {
        assigned = false;
        for (Seat victim : allSeats(kPlayers)) {
            for (Candidate& candidate : candidates) {
                if (candidate.wanted == 0 || unsettled[victim] >= 0) continue;
                ++requests[candidate.suit][victim];
                --candidate.wanted;
                ++unsettled[victim];
                assigned = true;
            }
        }
    }
    return requests;
}

}  // namespace

DrawRequests IntelectCC(Seat taker, const Hand& hand, const DrawTerms& terms) {
    std::vector<Candidate> candidates = candidatesOf(taker, hand, terms);
    shareDraws(candidates, terms.LastResult[taker]);
    return assignVictims(candidates, terms.LastResult);
}

}  // namespace velmora::sergeant_major
