/*
 * Builds the sentences and score lines that tell of draws and results. The wording comes from the
 * Translate that is passed in, while names and numbers are put in as they are. matchEndText takes
 * its winners from the match rules, and the joined overloads lay out the three seats in order for
 * historyText and scoreLine.
 */
#include "games/sergeant_major/rules/wording.h"

#include "games/sergeant_major/rules/match.h"

namespace velmora::sergeant_major {
namespace {

std::string joined(const PerPlayer<std::string>& words, const std::string& between) {
    return words[Seat(1)] + between + words[Seat(2)] + between + words[Seat(3)];
}

// Turns the numbers into words for the overload above: 5, -3 and -2 with " - " between them give
// "5 - -3 - -2".
std::string joined(const Results& totals, const std::string& between) {
    PerPlayer<std::string> words;
    for (Seat seat : allSeats(kPlayers)) words[seat] = std::to_string(totals[seat]);
    return joined(words, between);
}

std::string drawnFromUser(const DrawRequests& requests, const std::string& taker, const Translate& text) {
    constexpr PerSuit<const char*> kOne{{"Club", "Diamond", "Heart", "Spade"}};
    constexpr PerSuit<const char*> kSeveral{{"Clubs", "Diamonds", "Hearts", "Spades"}};
    std::string cards;
    for (Suit suit : kSuits) {
        const int count = requests[suit][kOwnSeat];
        if (count > 0) cards += std::to_string(count) + " " + text(count == 1 ? kOne[suit] : kSeveral[suit]) + "  ";
    }
    return cards.empty() ? "" : taker + " " + text("draw from you") + ":" + cards;
}

}  // namespace

std::string GetCardsAlert(const PerPlayer<DrawRequests>& requests, const Names& names, const Translate& text) {
    const auto line = [&](Seat taker) { return drawnFromUser(requests[taker], names[taker], text); };
    const std::string alert = line(Seat(2)) + "\n" + line(Seat(3));
    // Two empty lines leave just the line break. If one seat draws, the break stays in the text.
    return alert == "\n" ? "" : alert;
}

std::string matchEndText(const Results& totals, const Names& names, const Translate& text) {
    const std::vector<Seat> top = winners(totals);
    // Must be tested before the last line, which names the first and last winner and would drop
    // the middle one.
    if (top.size() == kPlayers) return text("The score is even");
    if (top.size() == 1) return text("The game profit2") + " " + names[top.front()];
    return text("The game profit") + " " + names[top.front()] + " " + text("and") + " " + names[top.back()];
}

std::string historyText(const Results& totals, const Names& names, const Translate& text) {
    const std::string against = std::string(" ") + text("against") + " ";
    return joined(names, against) + " " + text("scoring") + " : " + joined(totals, " - ");
}

std::string scoreLine(const Results& totals) {
    return joined(totals, " : ");
}

}  // namespace velmora::sergeant_major
