/*
 * Checks which runs and fours a hand yields, what they are worth, how they are worded and voiced,
 * and when a belote counts. Hands are written as text and parsed, and the two slots returned by
 * CheckTerci feed the codes, the points and the labels alike. Keys stand in for translated words,
 * so the expected texts do not depend on a language.
 */
#include "games/belote/rules/announcements.h"

#include <gtest/gtest.h>

#include "games/belote/rules/voices.h"
#include "games/belote/rules/wording.h"

namespace velmora::belote {
namespace {

std::string asKey(std::string_view key) {
    return std::string(key);
}

TEST(BeloteAnnouncements, AreFoundInTheirSlots) {
    // A card serves one announcement: in TC TD TH TS 8S 9S JS QS the ten belongs to the four, so
    // no run is left and the hand is worth 100. Runs of six or seven still count 100, and the
    // shorter of two runs takes the first slot, as 6 before 11.
    const struct {
        const char* hand;
        int first, second, points;
    } rows[] = {
        {"JC JD JH JS 9C 9D 9H 9S", 36, 35, 350}, {"QC QD QH QS JC JD JH JS", 31, 36, 300},
        {"KC KD KH KS 9H TH JH QH", 32, 13, 150}, {"AC AD AH AS JS QS KS 7C", 34, 5, 120},
        {"TC TD TH TS JS QS KS AS", 33, 15, 150}, {"TC TD TH TS 8S 9S JS QS", 33, 0, 100},
        {"7C 7D 7H 7S 8C 8D 8H 8S", 0, 0, 0},     {"7H 8H 9H JH QH KH 7C 7D", 1, 5, 40},
        {"7C 8C 9C TC QS KS AS 7D", 6, 11, 70},   {"7C 8C 9C TC JC QD KD AD", 6, 21, 120},
        {"9C TC JC QC KC AC 7D 7H", 24, 0, 100},  {"7C 8C 9C TC JC QC KC 7H", 23, 0, 100},
        {"KC AC 7D 8D KH AH 7S 8S", 0, 0, 0},
    };
    for (const auto& row : rows) {
        const auto [first, second] = CheckTerci(parseCards(row.hand));
        // Zero stands for an empty slot.
        EXPECT_EQ(first ? first->code() : 0, row.first) << row.hand;
        EXPECT_EQ(second ? second->code() : 0, row.second) << row.hand;
        EXPECT_EQ((first ? PointTerci(*first) : 0) + (second ? PointTerci(*second) : 0), row.points) << row.hand;
    }
}

TEST(BeloteAnnouncements, OfOneKindShareALabel) {
    const struct {
        const char *hand, *shown;
    } rows[] = {
        {"7H 8H 9H JH QH KH", "[0 2 Run of threes 16]"},
        {"7H 8H 9H TH JS QS KS AS", "[0 2*50 17]"},
        {"JC JD JH JS 9C 9D 9H 9S", "[0 2 Four of a kind 18]"},
        {"AC AD AH AS JS QS KS", "[0 Four of a kind 14][1 Run of three 11]"},
        {"7C 8C 9C TC JC QD KD AD", "[0 Run of three 11][1 100 13]"},
    };
    for (const auto& row : rows) {
        std::string shown;
        for (const auto& label : labelsFor(CheckTerci(parseCards(row.hand)))) {
            // Written as slot, text and voice. Two runs of equal length share the label of slot 0;
            // unlike announcements keep slots 0 and 1.
            shown += "[" + std::to_string(label.place) + " " + labelText(label, asKey) + " " +
                     std::to_string(voiceOf(label)) + "]";
        }
        EXPECT_EQ(shown, row.shown);
    }
    EXPECT_EQ(StringTerci({Announcement::Kind::RunOfThree, Rank::Queen}, asKey), "Twenty to D");
    EXPECT_EQ(StringTerci({Announcement::Kind::FourOfAKind, Rank::Ten}, asKey), "Four 10");
}

TEST(Belote, ComesWithTheFirstOfTheQueenAndKingOfTrumps) {
    const struct {
        Contract contract;
        const char *table, *hand;
        bool belote;
    } rows[] = {
        {Contract::Hearts, "", "QH KH", true},       {Contract::Hearts, "7C", "KH QH", true},
        {Contract::Hearts, "", "KH QC", false},      {Contract::Hearts, "", "QC KC", false},
        {Contract::AllTrumps, "", "QC KC", true},    {Contract::AllTrumps, "7C", "KC QC", true},
        {Contract::AllTrumps, "7D", "QC KC", false}, {Contract::NoTrumps, "", "QC KC", false},
    };
    for (const auto& row : rows) {
        const Hand hand = parseCards(row.hand);
        // The card being played is the front of the hand, which still holds both. In all trumps
        // the pair must be led or follow its own suit, so QC KC counts on 7C but not on 7D.
        EXPECT_EQ(CheckBelot(hand.front(), hand, {kOwnSeat, parseCards(row.table)}, row.contract), row.belote)
            << code(row.contract) << " " << row.table << " " << row.hand;
    }
}

}  // namespace
}  // namespace velmora::belote
