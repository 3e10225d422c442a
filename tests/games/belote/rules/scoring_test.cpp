/*
 * Checks the way from the takings of a deal to match points, and from match points to the state of
 * the match. Card points, declared announcements and belotes go into scoreDeal together with the
 * standing bid and the points left hanging, and its result is compared with worked rows. The end
 * of a match is tested separately from plain totals.
 */
#include "games/belote/rules/scoring.h"

#include <gtest/gtest.h>

#include "games/belote/rules/match_end.h"
#include "games/belote/rules/wording.h"

namespace velmora::belote {
namespace {

using enum Contract;
using enum Stake;

TEST(BeloteScoring, TurnsDealPointsIntoMatchPoints) {
    const struct {
        Contract contract;
        Stake stake;
        int lastCaller;
        PerSide<int> points;
        int hanging;
        PerSide<int> expected;
        int stillHanging;
        const char* note;
    } rows[] = {
        {Hearts, Plain, 1, {137, 65}, 0, {14, 6}, 0, ""},
        {Hearts, Plain, 1, {87, 75}, 0, {9, 7}, 0, ""},
        {Hearts, Plain, 1, {86, 76}, 0, {8, 8}, 0, ""},
        {NoTrumps, Plain, 2, {124, 136}, 0, {12, 14}, 0, ""},
        {AllTrumps, Plain, 3, {134, 124}, 0, {13, 13}, 0, ""},
        {AllTrumps, Plain, 3, {135, 123}, 0, {14, 12}, 0, ""},
        {Spades, Plain, 4, {92, 90}, 0, {18, 0}, 0, " - Inside"},
        {AllTrumps, Plain, 1, {100, 158}, 8, {0, 34}, 0, "+ 8 Drawn game - Inside"},
        {Clubs, Plain, 1, {81, 81}, 0, {0, 8}, 8, " , 8 Drawn game"},
        {AllTrumps, Plain, 2, {129, 129}, 8, {13, 0}, 21, " , 21 Drawn game"},
        {Diamonds, Plain, 2, {62, 100}, 8, {6, 18}, 0, "+ 8 Drawn game"},
        {Hearts, Plain, 1, {162, 0}, 8, {33, 0}, 0, "Capot+ 8 Drawn game"},
        {Hearts, Doubled, 2, {162, 0}, 0, {25, 0}, 0, "Capot"},
        {AllTrumps, Plain, 1, {258, 0}, 0, {35, 0}, 0, "Capot"},
        {NoTrumps, Plain, 1, {0, 260}, 0, {0, 35}, 0, "Capot - Inside"},
        {Hearts, Doubled, 1, {70, 92}, 0, {0, 32}, 0, ""},
        {NoTrumps, Redoubled, 2, {140, 120}, 5, {109, 0}, 0, "+ 5 Drawn game"},
        {Hearts, Doubled, 1, {81, 81}, 0, {0, 16}, 16, " , 16 Drawn game"},
        {AllTrumps, Redoubled, 4, {129, 129}, 0, {52, 0}, 52, " , 52 Drawn game"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(&row - rows);
        // The flag marks the side that took nothing, told here by its zero points.
        const Takings takings{.cardPoints = row.points, .kapo = {row.points.us == 0, row.points.them == 0}};
        const DealScore score = scoreDeal(takings, {row.contract, row.stake, Seat(row.lastCaller)}, row.hanging);
        EXPECT_EQ(score.m_crez, row.expected);
        EXPECT_EQ(score.Visiashti, row.stillHanging);
        EXPECT_EQ(m_info(score, [](std::string_view key) { return std::string(key); }), row.note);
    }
}

TEST(BeloteScoring, ComparesRunsWithRunsAndFoursWithFours) {
    const struct {
        const char *ours, *theirs;
        PerSide<int> points;
        int beaten;
    } rows[] = {
        {"QC KC AC 7D 8D 9D", "QS KS AS", {0, 0}, 3},          {"QC KC AC", "7S 8S 9S TS", {0, 50}, 1},
        {"QC KC AC 7D 8D 9D", "JS QS KS", {40, 0}, 1},         {"JC JD JH JS", "7S 8S 9S TS", {200, 50}, 0},
        {"AC AD AH AS TH JH QH", "9C 9D 9H 9S", {20, 150}, 1}, {"9C TC JC QC KC AC", "9S TS JS QS KS", {100, 0}, 1},
    };
    for (const auto& row : rows) {
        Takings takings{.kapo = {false, false}};
        takings.declared[Seat(3)] = CheckTerci(parseCards(row.ours));
        takings.declared[Seat(2)] = CheckTerci(parseCards(row.theirs));
        // Two belotes at seat 4 add 40 to their side whatever the announcements do.
        takings.belotes[Seat(4)] = 2;
        const DealScore score = scoreDeal(takings, {AllTrumps, Plain, kOwnSeat}, 0);

        EXPECT_EQ(score.m_rez, (PerSide<int>{row.points.us, row.points.them + 40})) << row.ours;
        int beaten = 0;
        // An entry is false for a beaten announcement; an empty slot stays true, or the row
        // expecting 0 would fail.
        for (const auto& counted : score.dis) beaten += !counted[0] + !counted[1];
        EXPECT_EQ(beaten, row.beaten) << row.ours;
    }
}

TEST(BeloteMatch, EndsAtTheTargetButNotOnACapotOrATie) {
    // A capot prolongs the match only once the target of 151 is reached, and it is looked at
    // before the tie.
    EXPECT_EQ(matchState({150, 140}, true), MatchState::Open);
    EXPECT_EQ(matchState({151, 140}, false), MatchState::Won);
    EXPECT_EQ(matchState({155, 162}, false), MatchState::Lost);
    EXPECT_EQ(matchState({160, 160}, false), MatchState::ProlongedByTie);
    EXPECT_EQ(matchState({160, 160}, true), MatchState::ProlongedByCapot);
}

}  // namespace
}  // namespace velmora::belote
