/*
 * Plays a sample deal card by card and checks the position after each step, then tries single
 * positions built by positionOf. In the fixture, `trick` plays a lead and its answer, lets Strelka
 * settle the taker and the points, and leaves it to InitVziatka to clear the trick and draw. The
 * tests read the outcome through `now`, a reference into the deal, so each change shows at once.
 * Hearts are trumps in the sample deal, with their ace turned up.
 */
#include "games/santase/rules/deal.h"

#include <functional>

#include <gmock/gmock.h>

#include "games/santase/fixtures/positions.h"

namespace velmora::santase {
namespace {

using namespace testing;

struct SantaseDeal : Test {
    SantaseDeal() { deal.startPlay(); }

    // `playCard` wants a place in the hand, counted from 1, so the card is looked up in the hand
    // of whichever seat is to move.
    PlayedCard play(std::string_view card) {
        return deal.playCard(PuskCard(now.hands[now.KoiENaRed()], parseCard(card).value()));
    }
    std::vector<DrawnCard> trick(std::string_view lead, std::string_view answer) {
        play(lead);
        play(answer);
        deal.Strelka();
        return deal.InitVziatka();
    }

    Deal deal{sampleDeck(), kOwnSeat};
    // Initialised from `deal`, which therefore has to be declared first.
    const Position& now = deal.position();
};

TEST_F(SantaseDeal, TheTakerScoresDrawsFirstAndLeads) {
    EXPECT_EQ(now.hands[kOwnSeat], parseCards("AC QD KD 9H QH KH"));
    trick("AC", "TC");
    // 11 for the ace and 10 for the ten. `kapo` below stays true for the seat that has no trick
    // yet.
    EXPECT_THAT(now.m_rez.values, ElementsAre(21, 0));
    EXPECT_THAT(now.kapo.values, ElementsAre(false, true));
    EXPECT_EQ(now.hands[kOwnSeat], parseCards("JC QD KD 9H QH KH"));
    EXPECT_EQ(now.hands[kOtherSeat], parseCards("9C 9D JD QS KS AS"));
    EXPECT_EQ(now.KoiENaRed(), kOwnSeat);
}

TEST_F(SantaseDeal, OnlyALeadAfterTheFirstTrickIsAMarriageAndItCountsAtOnce) {
    EXPECT_EQ(now.Check2040(parseCard("QH").value()), std::nullopt);
    trick("AC", "TC");
    EXPECT_EQ(play("KD").marriage, Marriage::Twenty);
    EXPECT_EQ(play("QS").marriage, std::nullopt);
    deal.Strelka();
    deal.InitVziatka();
    // The king of diamonds has been played, so the queen has lost its partner.
    EXPECT_EQ(now.Check2040(parseCard("QD").value()), std::nullopt);

    EXPECT_EQ(play("QH").marriage, Marriage::Forty);
    // 21 from the first trick, 20 for the diamonds, 4 + 3 for king and queen taken, 40 for the
    // trumps: 88 ends the deal on the lead, before an answer.
    EXPECT_THAT(now.m_rez.values, ElementsAre(21 + 20 + 7 + 40, 0));
    EXPECT_TRUE(now.finished());
    EXPECT_THROW(deal.playCard(1), std::logic_error);
}

TEST_F(SantaseDeal, TheNineIsExchangedBeforeTheTalonMayBeClosed) {
    EXPECT_FALSE(now.mayExchange(kOwnSeat));
    trick("AC", "9C");
    // The own seat must first exchange the nine it holds; the other seat is not the one to lead.
    EXPECT_FALSE(now.mayClose(kOwnSeat));
    EXPECT_FALSE(now.mayClose(kOtherSeat));

    EXPECT_EQ(deal.exchangeNine(), parseCard("AH"));
    EXPECT_EQ(now.hands[kOwnSeat], parseCards("JC QD KD QH KH AH"));
    EXPECT_EQ(now.faceUp, parseCard("9H"));

    deal.Close();
    EXPECT_THAT(trick("JC", "TC"), IsEmpty());
    EXPECT_EQ(now.player_cards(), 5);
    // 12 cards remained after dealing and two were drawn. The face-up card is kept apart from the
    // other nine.
    EXPECT_EQ(now.talon.size(), 9U);
    EXPECT_FALSE(now.mayClose(kOtherSeat));
}

TEST(SantaseTalon, IsInReachOnlyBeforeTheLeadsOfTheSecondToTheFifthTrick) {
    for (int tricks = 0; tricks <= 5; ++tricks) {
        const bool inReach = tricks >= 1 && tricks <= 4;
        // After five tricks 12 - 10 = 2 cards are left, which is too few.
        EXPECT_EQ(positionOf({.own = "9S", .tricks = tricks}, Phase::TalonOpen).mayExchange(kOtherSeat), inReach);
        EXPECT_EQ(positionOf({.own = "JS", .tricks = tricks}, Phase::TalonOpen).mayClose(kOtherSeat), inReach);
    }
    EXPECT_FALSE(positionOf({.own = "JS", .lead = "9C"}, Phase::TalonOpen).mayClose(kOwnSeat));
}

TEST_F(SantaseDeal, TheLoserOfTheSixthTrickGetsTheFaceUpCard) {
    for (const auto& [lead, answer] : {std::pair{"QD", "9D"}, {"JC", "9C"}, {"QC", "JD"}, {"KD", "QS"}, {"9S", "KS"}}) {
        trick(lead, answer);
    }
    EXPECT_EQ(now.Faza, Phase::TalonOpen);
    // The jack wins because the ace does not follow suit. Its taker draws first, which leaves the
    // ace of trumps to the loser; nobody has closed, so `close` stays empty.
    EXPECT_THAT(trick("JS", "AC"), ElementsAre(FieldsAre(kOtherSeat, parseCard("TH").value(), false),
                                               FieldsAre(kOwnSeat, parseCard("AH").value(), true)));
    EXPECT_EQ(now.Faza, Phase::TalonClosed);
    EXPECT_EQ(now.close, std::nullopt);
    EXPECT_TRUE(now.plausible());
}

TEST(SantaseLastTrick, BringsElevenOnlyAsTheTwelfth) {
    for (const auto& [before, points] : {std::pair{11, 14 + 11}, {7, 14}}) {
        // `own` is the other seat's hand here, so that seat takes 4 + 10 = 14, and 11 more only if
        // eleven tricks came before.
        Deal deal(positionOf({.own = "TC", .lead = "KC", .tricks = before}, Phase::TalonClosed));
        deal.playCard(1);
        EXPECT_FALSE(deal.position().finished());
        deal.Strelka();
        EXPECT_THAT(deal.position().m_rez.values, ElementsAre(0, points));
        EXPECT_TRUE(deal.position().finished());
    }
}

TEST_F(SantaseDeal, APositionThatNoPlayLeadsToIsKnown) {
    trick("AC", "9C");
    play("JC");
    ASSERT_TRUE(now.plausible());

    // Each change breaks one rule: a card twice, a card missing, a wrong trick count, a taker for
    // a half-played trick, a wrong leader, a closer while the phase is open, a closed phase
    // without a closer, a wrong face-up card, an unsorted hand.
    const std::vector<std::function<void(Position&)>> changes{
        [](Position& p) { p.talon[0] = p.talon[1]; },
        [](Position& p) { p.talon.pop_back(); },
        [](Position& p) { p.hand = 3; },
        [](Position& p) { p.strelka = kOwnSeat, ++p.hand; },
        [](Position& p) { p.KoiPuskaParvi = kOtherSeat; },
        [](Position& p) { p.close = kOwnSeat; },
        [](Position& p) { p.Faza = Phase::TalonClosed; },
        [](Position& p) { std::swap(*p.faceUp, p.talon[0]); },
        [](Position& p) { std::ranges::reverse(p.hands[kOwnSeat]); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Position changed = now;
        changes[i](changed);
        EXPECT_FALSE(changed.plausible()) << i;
    }
}

}  // namespace
}  // namespace velmora::santase
