/*
 * Checks what outlives a single deal: whose turn it is to declare, which declarations a seat has
 * used, the count of deals, the result that governs the next draw, and the closing texts. A match
 * makes its deals itself, records declarations made through it, and moves on when a deal is
 * counted. Language keys stand in for translated text.
 */
#include "games/sergeant_major/rules/match.h"

#include <gtest/gtest.h>

#include "games/sergeant_major/rules/wording.h"

namespace velmora::sergeant_major {
namespace {

const Names kNames{{"Ann", "Bob", "Cy"}};

std::string asKey(std::string_view key) {
    return std::string(key);
}

TEST(SergeantMajorMatch, APassKeepsTheDeclarerTheCountAndTheDraw) {
    Random random(1);
    Match match(Seat(1));
    match.countDeal({{2, -1, -1}});
    Deal deal = match.deal(RandCards(random));
    EXPECT_TRUE(match.declare(deal, Declaration::Pass));
    // The deal already has its declaration, so a second is refused and hearts, diamonds or the
    // like are not marked as used.
    EXPECT_FALSE(match.declare(deal, Declaration::Diamonds));

    deal = match.deal(RandCards(random));
    EXPECT_EQ(match.brgame(), 2);
    EXPECT_EQ(deal.KoiZapochva(), Seat(2));
    // Seat 2 declares again and needs 8 tricks, seat 3 needs 3 and seat 1 needs 5.
    EXPECT_EQ(deal.m_rez(), (Results{{-5, -8, -3}}));
    EXPECT_EQ(AutoObiava(match.Obiavi(Seat(2))), Declaration::Clubs);
    match.declare(deal, Declaration::Clubs);
    // Seat 1's surplus of 2 from the first deal survives the pass.
    EXPECT_TRUE(deal.isTaker(Seat(1)));
    EXPECT_EQ(match.Obiavi(Seat(2)), (UsedDeclarations{{true, true}}));
    EXPECT_EQ(AutoObiava(match.Obiavi(Seat(2))), Declaration::Diamonds);
}

TEST(SergeantMajorMatch, EndsAfterFifteenDealsAndTheNextStartsClean) {
    Match match(Seat(2));
    match.setUsed(Seat(3), Declaration::Hearts, true);
    for (int deal = 1; deal <= 15; ++deal) {
        EXPECT_FALSE(match.over());
        match.countDeal({{1, 0, -1}});
    }
    EXPECT_TRUE(match.over());
    match.InitNewGame();
    // Fifteen deals are five full rounds of three seats, so the turn is back at seat 2; the totals
    // and the used hearts must be cleared as well.
    EXPECT_EQ(match, Match(Seat(2)));
}

TEST(SergeantMajorMatch, ResumedAtAnyDealEverySeatStillMakesEachContractOnce) {
    for (const Seat first : allSeats(kPlayers)) {
        for (int resumedAt = 1; resumedAt <= kDealsInMatch; ++resumedAt) {
            Match match(first);
            match.setUsed(Seat(2), Declaration::Pass, true);
            while (!match.over()) {
                if (match.brgame() == resumedAt) {
                    match.setDeclarer(kOwnSeat);
                    // The turn was just set to the user's seat, which may be wrong. Had seat 2
                    // begun and the turn stayed there at deal 2, seat 2 would declare in deals 1,
                    // 3, 6, 9, 12 and 15, and run out of its five contracts.
                    match.resumeRotation();
                }
                const auto open = AutoObiava(match.Obiavi(match.KoiZapochva()));
                ASSERT_TRUE(open) << "seat " << first.number() << " began, resumed at deal " << resumedAt;
                match.setUsed(match.KoiZapochva(), *open, true);
                match.countDeal({});
            }
        }
    }
}

TEST(SergeantMajorMatch, AShareOfTheTopIsAWin) {
    // Sharing the top score counts as a win, even when all three are level.
    const struct {
        Results totals;
        bool won;
        const char* text;
    } cases[] = {
        {{{5, -3, -2}}, true, "The game profit2 Ann"},       {{{1, 2, -3}}, false, "The game profit2 Bob"},
        {{{-1, -1, 2}}, false, "The game profit2 Cy"},       {{{0, 0, 0}}, true, "The score is even"},
        {{{4, 4, -8}}, true, "The game profit Ann and Bob"}, {{{4, -8, 4}}, true, "The game profit Ann and Cy"},
        {{{-8, 4, 4}}, false, "The game profit Bob and Cy"},
    };
    for (const auto& [totals, won, text] : cases) {
        EXPECT_EQ(wins(kOwnSeat, totals), won) << text;
        EXPECT_EQ(matchEndText(totals, kNames, asKey), text);
    }
    EXPECT_EQ(historyText({{12, -5, -7}}, kNames, asKey), "Ann against Bob against Cy scoring : 12 - -5 - -7");
    EXPECT_EQ(scoreLine({{5, -3, -2}}), "5 : -3 : -2");
}

}  // namespace
}  // namespace velmora::sergeant_major
