/*
 * Checks what the bidders conclude from calls alone, with no hand in sight. Each row plays an
 * auction into a BiddingTable, whose bidders update their pictures after every call, and compares
 * the picture of the last caller, put into words by describe, with the expected text. The three
 * groups follow the auction from first calls through answers to later rounds.
 */
#include <string>

#include "bidding_table.h"

namespace velmora::bridge {
namespace {

/// "13 4D ask": the points, the least lengths, and the signals.
std::string describe(const BidderModel& picture) {
    std::string text;
    if (picture.GestPoints > 0) text += std::to_string(picture.GestPoints) + " ";
    for (Suit suit : kSuits) {
        // The letters lie in the order of number(suit), which starts at 1 with clubs, hence the
        // subtraction.
        if (picture.MinBroi[suit] > 0) text += std::to_string(picture.MinBroi[suit]) + "CDHS"[number(suit) - 1] + " ";
    }
    if (picture.AskingAsa) text += "ask ";
    if (picture.BroiAsa > 0) text += "answer" + std::to_string(picture.BroiAsa) + " ";
    if (picture.CloseAnons) text += "stop ";
    // Every part ends in a space, so the last one goes. A picture that shows nothing gives an
    // empty text, from which nothing may be popped.
    if (!text.empty()) text.pop_back();
    return text;
}

/// After `calls`, the picture of the seat that made the last of them.
struct Case {
    const char *calls, *picture;
};

void expectPictures(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        const BiddingTable table(row.calls);
        // The last entry counts even if it is a pass: "3S P" describes the player who passed, not
        // the one who said 3S.
        EXPECT_EQ(describe(table.bidders.PlayerI(table.auction.Anon().back().seat)), row.picture) << row.calls;
    }
}

// A double reads like the doubled call made by the doubler himself, so 1D and 1D X both give "13
// 4D". 1C promises points but no clubs. In the last row the 1H comes from a seat that passed at
// first, and shows length without points.
TEST(BridgeReader, ReadsOpeningsAndOvercalls) {
    expectPictures({
        {"3S P", ""},     {"3NT P", "stop"}, {"1C", "12"},          {"1D", "13 4D"},    {"1D X", "13 4D"},
        {"1C 1NT", "16"}, {"1D 1NT", "17"},  {"1NT X", "17"},       {"1H 2H", "18 4H"}, {"1S 2H", "13 4H"},
        {"1S 2NT", "20"}, {"2C 2NT", "17"},  {"3S", "8 6S"},        {"3S X", "4S"},     {"2NT 3NT", "25"},
        {"3C 3NT", "17"}, {"3NT X", ""},     {"4C", "9C"},          {"4H", "9H stop"},  {"5D", "11D stop"},
        {"6NT", "32"},    {"7NT", "stop"},   {"P P P 1C 1H", "4H"},
    });
}

// What came between changes the meaning of a bid: 2NT after 1C P asks for aces with 14 points, but
// after 1C 1D it only shows 12.
TEST(BridgeReader, ReadsFirstResponses) {
    expectPictures({
        {"1C P 3H", "6 6H"},        {"1C P 4S", "8S"},
        {"1H P 5C", "10C"},         {"1D P 4D", ""},
        {"1C P P", "stop"},         {"3H P 4H", "16 stop"},
        {"3H 3S 4H", "14 stop"},    {"3D P 4D", ""},
        {"3D P 5D", "16 stop"},     {"3D P 6D", "19 stop"},
        {"1C X XX", "9 4C"},        {"1C 1D X", "9 4D"},
        {"1C P 1NT", "12"},         {"1C P 2C", "14 4C"},
        {"1C 1S 2H", "12 4H"},      {"1C P 2NT", "14 ask"},
        {"1C 1D 2NT", "12"},        {"1C 2NT 3NT", "19 ask"},
        {"1C 3C 3NT", "12"},        {"1C 4NT X", "19 ask"},
        {"1H P 3H", "8 4H stop"},   {"1S 3S X", "8 4S stop"},
        {"1H P 4H", "12 4H stop"},  {"1D P 5D", "12 5D stop"},
        {"1D 1H X", "8 4H"},        {"1H 1NT X", "11"},
        {"1S P 2H", "8 4H"},        {"1D P 2H", "13 4H"},
        {"1H P 2H", "4H"},          {"1D P 2NT", "stop"},
        {"1D 1NT 2NT", "12"},       {"1D 2C 3NT", "12 stop"},
        {"1D P 4NT", ""},           {"1D 2C 4NT", "19 ask"},
        {"1D 4NT X", ""},           {"1NT 2D X", "7 4D"},
        {"1NT 2S 2NT", "7 stop"},   {"1NT P 3S", "11 4S"},
        {"1NT P 3NT", "11 stop"},   {"1NT P 4NT", ""},
        {"1H 1NT P 3C", "9 4C"},    {"1H 1NT P 3NT", "9 stop"},
        {"1H 1NT P 4NT", "15 ask"}, {"2D 3D X", "5 4D stop"},
        {"2C P 3NT", "9 4C stop"},  {"2H 3NT X", "9 stop"},
        {"2C P 5C", "9 5C stop"},   {"2H P 4NT", "15 ask"},
        {"2S P 2NT", "6 stop"},     {"2D P 2S", "9 4S"},
        {"2S 3H X", "9 4H"},        {"2H X XX", "4H"},
        {"2NT P 3S", "7 4S"},       {"2NT 3S 3NT", "stop"},
        {"2NT 3NT X", "11 ask"},    {"3NT P 4NT", "7 ask"},
        {"6NT P 7NT", "stop"},      {"P 1C P 1D P P 1H P 3C", "6 6C stop"},
    });
}

// Pictures build up over the rounds: 1H gives 13 points and four hearts, and the later 2H makes it
// five. Points may also fall, as when 1C shows 12 and the rebid of 2NT after 1H leaves 11. An
// answer is kept as a step, 1 for 5C and 2 for 3D, and in the last row the ask has gone once 3H
// has answered it.
TEST(BridgeReader, ReadsLaterRounds) {
    expectPictures({
        {"1C P 1H P 2NT", "11 4C"},
        {"1C P 1D P 2C", "13 4C"},
        {"1C P 1D 1S X", "11 4S"},
        {"1C P 1D P 2H", "12 4H"},
        {"1H P 1S P 2H", "13 5H"},
        {"1H P 1S 2D X", "13 4D 4H"},
        {"1H P 1S P 3NT", "13 4H stop"},
        {"1H P 1S 4C X", "13 4H"},
        {"1H P 1S 4S X", "13 4H"},
        {"1H P 1S P P", "13 4H stop"},
        {"1C P 2NT P 3D", "12 answer2"},
        {"2NT P 4NT P 5C", "20 answer1"},
        {"2NT P 4NT 5S 6C", "20 stop"},
        {"1C P 2NT 3C X P 3S", "14 4S ask"},
        {"1C P 2NT P 3H P 3S", "14 4S"},
    });
}

}  // namespace
}  // namespace velmora::bridge
