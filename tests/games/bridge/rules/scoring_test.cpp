/*
 * Turns strings of calls and trick counts into deal results and checks what the rubber sheet, the
 * duplicate functions and a whole match make of them. Seat 1 calls first, so a leading P hands the
 * contract to the other side. Pairs of numbers are ours first and theirs second, we being seats 1
 * and 3.
 */
#include <gtest/gtest.h>

#include "games/bridge/rules/auction.h"
#include "games/bridge/rules/match.h"

namespace velmora::bridge {
namespace {

const Names kNames{{"Ann", "Eve", "Bob", "Max"}};
const Translate kEnglish = [](std::string_view key) { return std::string(key); };

/// Twenty points a side, no fit, no honours.
const Hands kFlat{{parseHand("AT98.K76.Q54.J32"), parseHand("J32.AT98.K76.Q54"), parseHand("Q54.J32.AT98.K76"),
                   parseHand("K76.Q54.J32.AT98")}};

/// `calls` start with seat 1.
DealResult played(std::string_view calls, int tricks, const Hands& hands = kFlat) {
    // No closing passes are needed: the contract is read as it stands after the last call given,
    // and four passes leave none.
    Auction auction(Seat(1));
    for (Call call : parseCalls(calls)) auction.apply(call);
    return {auction.contract(), tricks, hands};
}

using Rows = std::vector<RubberRow>;
const RubberRow kGameLine{{0, 0}, -1};

TEST(BridgeRubber, WritesADealsRows) {
    // A code below the line reads doubling, denomination, level: 4S redoubled is 244. For
    // overtricks it reads doubling, vulnerability, count, so 311 is one redoubled overtrick by a
    // vulnerable side. Penalties begin with 1 and the doubling; their last two digits are 02 for
    // two down, 13 for three down vulnerable and 33 for thirteen down vulnerable.
    const struct {
        const char* calls;
        int tricks;
        Zone zone;
        Rows below, above;
    } rows[] = {
        {"2NT", 8, Zone::None, {{{70, 0}, 52}}, {}},
        {"P 1C", 9, Zone::Us, {{{0, 20}, 11}}, {{{0, 40}, 102}}},
        {"2S X", 8, Zone::None, {{{120, 0}, 142}, kGameLine}, {{{50, 0}, 40}}},
        {"4S X XX", 11, Zone::Us, {{{480, 0}, 244}, kGameLine}, {{{400, 0}, 311}, {{100, 0}, 50}, {{700, 0}, 10}}},
        {"6D", 13, Zone::Them, {{{120, 0}, 26}, kGameLine}, {{{20, 0}, 101}, {{500, 0}, 20}}},
        {"7NT", 13, Zone::Both, {{{220, 0}, 57}, kGameLine}, {{{1500, 0}, 31}, {{500, 0}, 10}}},
        {"7NT", 0, Zone::Us, {}, {{{0, 1300}, 1133}}},
        {"4H X", 7, Zone::Both, {}, {{{0, 800}, 1213}}},
        {"4H X", 8, Zone::None, {}, {{{0, 300}, 1202}}},
        {"P 6H X XX", 8, Zone::Us, {}, {{{1600, 0}, 1304}}},
        {"P P P P", 0, Zone::None, {}, {}},
    };
    // A new sheet for each row keeps part scores from adding up, and the zone is handed in, not
    // earned. So 4S with only us vulnerable counts as our second game and brings 700, while 6D
    // with only them vulnerable is our first and brings no such row.
    for (const auto& row : rows) {
        RubberSheet sheet;
        sheet.PisaneRubber(played(row.calls, row.tricks), row.zone);
        EXPECT_EQ(sheet, (RubberSheet{row.below, row.above})) << row.calls;
    }
}

TEST(BridgeRubber, HonoursInOneHandScoreEvenForTheDefenders) {
    // Seat 4 defends against seat 1, so its bonus falls in the second column. Seven tricks make
    // the contract exactly, which leaves honours as the one possible row above the line.
    const struct {
        const char *contract, *hand;
        int bonus;
    } rows[] = {{"1S", "AKQT...", 100},
                {"1S", "AKQJT...", 150},
                {"1S", "AKQ9.A.A.A", 0},
                {"1NT", "A.A.A.A", 150},
                {"1NT", "AKQJT.A.A.", 0}};
    for (const auto& row : rows) {
        Hands hands;
        hands[Seat(4)] = parseHand(row.hand);
        RubberSheet sheet;
        sheet.PisaneRubber(played(row.contract, 7, hands), Zone::None);
        EXPECT_EQ(sheet.UpResult, (row.bonus ? Rows{{{0, row.bonus}, 60}} : Rows{})) << row.hand;
    }
}

TEST(BridgeRubber, AGameCutsOffPartScoresAndTheSecondEndsTheRubber) {
    // Their 3NT cuts off our first 60. The next 60 therefore changes no zone, though 60 + 60 would
    // have been a game, and it takes the 40 of 1NT to reach 100.
    const struct {
        const char* calls;
        int tricks;
        Zone zone;
    } deals[] = {{"2H", 8, Zone::None},
                 {"P 3NT", 9, Zone::Them},
                 {"2H", 8, Zone::Them},
                 {"1NT", 7, Zone::Both},
                 {"P 4S", 10, Zone::Both}};
    Match match;
    for (const auto& deal : deals) {
        EXPECT_EQ(match.winner(), std::nullopt);
        match.score(played(deal.calls, deal.tricks), kNames, kEnglish);
        EXPECT_EQ(match.zone, deal.zone) << deal.calls;
    }
    EXPECT_EQ(match.standing(), (PerSide<int>{160, 720}));
    EXPECT_EQ(match.winner(), Side::Them);

    match.rubber_result.UpResult.push_back({{560, 0}, 60});
    EXPECT_EQ(match.winner(), Side::Them) << "level: the last game decides";
    match.rubber_result.UpResult.push_back({{10, 0}, 60});
    EXPECT_EQ(match.winner(), Side::Us);
}

TEST(BridgeDuplicate, ScoresContractsByTheHouseRules) {
    // Check changes against these rows, not a standard duplicate table: 2NT made exactly is 170
    // here, not 120. Doubling leaves the trick points as they are, so 2S X comes to 60 + 50 + 50 =
    // 160.
    const struct {
        const char* calls;
        int tricks;
        bool vulnerable;
        int score;
    } rows[] = {
        {"1NT", 7, true, 90},    {"2S", 9, true, 140},   {"2NT", 8, false, 170},       {"3C", 9, true, 260},
        {"3H", 9, false, 190},   {"3NT", 9, false, 400}, {"4D", 10, false, 180},       {"4S", 10, true, 620},
        {"2S X", 8, false, 160}, {"6C", 12, true, 1370}, {"1NT X XX", 13, true, 2590}, {"7S X XX", 0, true, -7600},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CalcIzkarani(*played(row.calls, 0).contract, row.tricks, row.vulnerable), row.score) << row.calls;
    }
    const std::pair<int, int> imps[] = {{10, 0}, {20, 1}, {-40, -1}, {740, 12}, {750, 13}, {2490, 20}, {3500, 21}};
    for (const auto& [difference, expected] : imps) EXPECT_EQ(CalkImps(difference), expected);
    EXPECT_EQ(CalkZaduljenie(3, true, 40), 2200);
}

TEST(BridgeDuplicate, MeasuresTheBoardAgainstTheDuty) {
    // They have 26 points and one fit, in hearts.
    const Hands strong{{parseHand("QJT98.76.Q54.J32"), parseHand("32.AT985.K76.AQ5"), parseHand("54.J32.AT98.K764"),
                        parseHand("AK76.KQ4.J32.T98")}};
    // The fields are the side measured, its duty, what it made and the IMPs for the difference. In
    // the second row our -300 is 310 better than the -610 expected of us, which is worth 7.
    EXPECT_EQ(scoreBoard(played("P 4H", 10, strong), Zone::Us), (BoardScore{Side::Them, 410, 420, 0}));
    EXPECT_EQ(scoreBoard(played("3S X", 7, strong), Zone::Them), (BoardScore{Side::Us, -610, -300, 7}));
    EXPECT_EQ(scoreBoard(played("P P P P", 0, strong), Zone::None), (BoardScore{Side::Them, 410, 0, -9}));
}

TEST(BridgeDuplicate, BothSidesAgreeOnAPassOutWhenBothHadADuty) {
    // Twenty points each; we have one fit and they have two.
    const Hands ours{{parseHand("AKQJT.32.432.432"), parseHand("32.AKQJ.8765.765"), parseHand("98765.54.T9.AKQJ"),
                      parseHand("4.T9876.AKQJ.T98")}};
    // Each hand moves one seat, so the zone has to be turned with the hands for this to be the
    // same board seen from the other side.
    const Hands theirs{{ours[Seat(2)], ours[Seat(3)], ours[Seat(4)], ours[Seat(1)]}};
    EXPECT_EQ(scoreBoard(played("P P P P", 0, ours), Zone::Them).imps, -3);
    EXPECT_EQ(scoreBoard(played("P P P P", 0, theirs), seenFrom(Seat(2), Zone::Them)).imps, 3);
    EXPECT_EQ(scoreBoard(played("1S", 7, ours), Zone::Them).duty, 80);
}

TEST(BridgeDuplicate, CyclesTheZonesAndPlaysOnWhileLevel) {
    Match match;
    match.type = Variant::Duplicate;
    Seat dealer(2);
    for (int board = 0; board < 31; ++board, dealer = nextSeat(dealer)) {
        match.beginDeal(dealer);
        EXPECT_EQ(code(match.zone), (board + 1) % 4);
        EXPECT_EQ(match.winner(), std::nullopt) << board;
        // Our 1C on the first board and theirs on the eighth cancel out, and passing out these
        // flat hands moves nothing, so the match is level after 31 boards.
        match.score(played(board == 0 ? "1C" : board == 7 ? "P 1C" : "P P P P", 7), kNames, kEnglish);
        EXPECT_EQ(match.winner(), std::nullopt) << board;
    }
    match.beginDeal(dealer);
    EXPECT_EQ(match.score(played("1D", 6), kNames, kEnglish),
              "Contract:1 Diamond said by Ann/Bob\nAnn/Bob Were set by 1 trick\nDuty:0\nMade:-50\nWrite:-2 Imps");
    EXPECT_EQ(match.imp_result.result1.at(31), (BoardRow{-2, "Ann/Bob Made: -2 Imps"}));
    EXPECT_EQ(match.standing(), (PerSide<int>{0, 2}));
    EXPECT_EQ(match.winner(), Side::Them);
}

TEST(BridgeDuplicate, ADealerWhoKnowsOnlyTheBoardsStillMakesOneSideVulnerable) {
    Match match;
    match.type = Variant::Duplicate;
    // Only the count is set, as if the earlier boards had been played elsewhere. By the cycle
    // tested above, (5 + 1) % 4 = 2 calls for one vulnerable side.
    match.BroiIgri = 5;
    match.beginDeal(Seat(2));
    EXPECT_EQ(match.zone, Zone::Us);
    EXPECT_EQ(match.imp_result.fzone, Zone::Them);
}

TEST(BridgeWording, TellsResultsAndRows) {
    EXPECT_EQ(resultText(played("P 4S", 11), kNames, kEnglish),
              "Contract:4 Spades said by Eve/Max\nEve/Max Made 1 overtrick");
    EXPECT_EQ(resultText(played("P P P P", 0), kNames, kEnglish), "Contract:Pass\n ");
    EXPECT_EQ(textBelowLine(244, kEnglish), "4 Spades (redoubled) Made");
    EXPECT_EQ(textBelowLine(11, kEnglish), "1 Club Made");
    EXPECT_EQ(textBelowLine(-1, kEnglish), "");
    const std::pair<int, const char*> above[] = {
        {21, "Bonus for made Small slam Contract,vulnerable"},
        {212, "2 overtricks ,vulnerable ,doubled"},
        {1121, "Bonus for defeating contract by 11 tricks"},
        {1333, "Bonus for defeating contract by 13 tricks ,vulnerable ,redoubled"},
        {999, ""},
        {-101, ""},
    };
    for (const auto& [code, text] : above) EXPECT_EQ(textAboveLine(code, kEnglish), text);
}

}  // namespace
}  // namespace velmora::bridge
