/*
 * Plays one client of a three-seat card game over a simulated connection, as the host who deals or
 * as a guest, and checks the table's state together with the exact lines it sends. Lines that are
 * fed in stand for what the server passes on. Taking the sent lines also empties the list, so
 * tests drop earlier lines before the step they examine. Players count the seats from their own
 * place, so one seat has different numbers in the lines for different receivers.
 */
#include "games/sergeant_major/table/blato_rig.h"
#include "games/sergeant_major/table/score_rows.h"
#include "games/sergeant_major/view/layout.h"
#include "support/ui/stage_user.h"

namespace velmora::sergeant_major {
namespace {

using namespace testing;

// Each test begins with host() or join(), or sets `game` itself, because the helpers below reach
// the table through that pointer.
class SergeantMajorOnline : public Test, public BlatoRig {
protected:
    /// The old host, bob, leaves; cy stays.
    void inherit() { rig.feed("$|g|bob|$|k|2|$|o|5|$|k|6|$|o|3|$|l|1|"); }

    /// A new host deals while this client is still playing out the last deal's last trick.
    void expectCountedWhenOvertaken() {
        // The point of the helper is that the deal is still in play here: with the results already
        // reached, the ordinary way of counting would be tested instead.
        ASSERT_EQ(now().Faza, Phase::Play);
        // A copy is played to its end, so the expected row and results are worked out without
        // moving the table under test.
        Deal played = deal();
        played.Strelka();
        const MatchTable::Row row = rowOf(played.m_rez());
        const Results results = played.m_rez();
        rig.takeSent();
        rig.feed(dealMessages(2));

        EXPECT_THAT(game->m_orez().orez(), ElementsAre(row));
        // The counter stands at the second deal, so the overtaken one was counted once, neither
        // dropped nor doubled.
        EXPECT_EQ(game->match().brgame(), 2);
        EXPECT_EQ(deal().progress().LastResult, results);
        StateWriter watched;
        game->m_orez().write(watched);
        EXPECT_TRUE(watched.text().startsWith("1?")) << "a watch state that this client sends as host later holds it";
        // The row is still reported, but no ready follows: the next deal is already here, and a
        // ready would be taken for the one after it.
        EXPECT_THAT(rig.takeSent(), AllOf(Contains('X' + joinScores(row)), Not(Contains("R"))));
        EXPECT_EQ(rig.topWindow(), "");
    }
};

TEST_F(SergeantMajorOnline, TheHostDealsToEachSeatInItsOwnNumbering) {
    host({"bob", "cy"}, 1);
    const QStringList sent = rig.takeSent();
    // The beginner is the host's seat 1. Counted from bob at seat 2 that is seat 3, and from cy at
    // seat 3 it is seat 2, hence `$b3` for the one and `$e2` for the other.
    EXPECT_THAT(sent.first(7), ElementsAre("$y", "$acy", "$aann", "$dann", "$dbob", "$b3", "$e2"));
    const QStringList toBob = sent.filter("$c");
    ASSERT_THAT(toBob, SizeIs(52));
    // The 52 cards go out as three hands of 16 and a talon of 4, so indices 0, 16, 32 and 48 are
    // the first cards of these parts. The receiver's own hand comes first.
    EXPECT_THAT((std::array{toBob[0], toBob[16], toBob[32], toBob[48]}),
                ElementsAre("$c103", "$c104", "$c102", "$c411"));
    // Card 104 stood at index 16 in bob's list; it opens cy's list because it is the first card of
    // cy's own hand.
    EXPECT_EQ(sent.filter("$f").first(), "$f104");
}

TEST_F(SergeantMajorOnline, AfterAPassTheHostWaitsForEverybodyAndTheDealDoesNotCount) {
    host({"bob", "cy"}, 2);
    rig.feed("$|d|0|$|h|");
    rig.takeSent();
    // One of the two guests has reported ready. However long the host waits, he must not deal
    // until the other has done so too.
    rig.advance(20s);
    EXPECT_EQ(label("anons2"), "Pass");
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    rig.feed("$|i|");
    awaitPhase(Phase::Dealing);
    // Seat 2 begins again, since a pass does not move the turn on: bob sees himself as 1, and cy
    // sees bob as 3.
    EXPECT_THAT(rig.takeSent().first(2), ElementsAre("$b1", "$e3"));
    EXPECT_EQ(label("anons2"), "");
}

TEST_F(SergeantMajorOnline, AClientReportsAPassAndEveryCountedDealButHisFirst) {
    join(1);
    declare("Pass");
    // The argument is the seat that begins. It is 1 again after the pass, and 2 below, after a
    // deal that counted.
    rig.feed(dealMessages(1));
    EXPECT_THAT(rig.takeSent(), ElementsAre("$m0", "R"));

    playUntil(Phase::AwaitingNext);
    const QString totals = 'X' + joinScores(game->m_orez().totals());
    rig.feed(dealMessages(2));
    const QStringList sent = rig.takeSent();
    // `filter` finds lines that contain the text, while `count` compares whole lines, so the 16
    // card lines do not disturb the count of `L`.
    EXPECT_THAT(sent.filter("$l"), SizeIs(16));
    EXPECT_EQ(sent.count("L"), 1);
    EXPECT_THAT(sent.last(3), ElementsAre(totals, "R", "$y"));
}

TEST_F(SergeantMajorOnline, TimeRunningOutMakesEachMoveAndTheThirdLateCardEndsTheUsersGame) {
    join(1, "$|j|1|1|1|");
    awaitPhase(Phase::Play);
    // Nobody clicks, so the clock has made the declaration and sent an empty exchange. Neither
    // counts towards the three late cards, or the game would end before the loop is through.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$m2", "$g-|-"));

    // The user takes the first two tricks, since the others throw hearts.
    for (const QString late : {"$l102", "$l105"}) {
        await([&] { return !deal().trick().empty(); });
        EXPECT_THAT(rig.takeSent(), ElementsAre(late));
        for (const Seat seat : {Seat(2), Seat(3)}) {
            rig.feed(QString("$|f|%1|").arg(cardCode(cardsOfSuit(deal().cardsOf(seat), Suit::Hearts).back())));
        }
        // The trick has to be cleared away before the user's next turn, and with it his next time
        // limit, can begin.
        await([&] { return deal().trick().empty(); });
    }
    EXPECT_THAT(rig.shell.serverLog.first(2), ElementsAre("!PP/100, PP : 102 k[card] : 304, hc: 112 ,card : 21,pl:2",
                                                          "NotAviablePuskaneNaKarta - player: 2 k[i]=304"));
    // The third limit runs out: the stay ends and no card is played in the user's place.
    rig.advance(32s);
    EXPECT_EQ(rig.shell.ended, "AutoSitOut");
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(SergeantMajorOnline, TheUserPausesOnceAtHisOwnCardAndTheScoreWindowsCloseInTime) {
    join(1);
    declare("Club");
    awaitPhase(Phase::OwnExchange);
    // This press comes in the exchange and has no effect. Had it used up the pause, its line would
    // stand before `$g-|-` in the list below.
    rig.click(kPauseLayout.pause_rect.center());
    playUntil(Phase::Play);
    rig.click(kPauseLayout.pause_rect.center());
    rig.click(kPauseLayout.pause_rect.center());
    // The pause outlasts these 170 seconds; without it a late card would have been sent by now.
    rig.advance(170s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$m1", "$g-|-", "*Aann"));

    playUntil(Phase::Results);
    rig.advance(55s);
    EXPECT_EQ(now().Faza, Phase::Results);
    // The windows are still open after 55 seconds and closed after 62, when the client reports
    // itself ready.
    rig.advance(7s);
    EXPECT_EQ(rig.takeSent().last(), "R");
}

// A new host who waits for the next deal counts a seat that is not ready as ready, and may deal before its player has
// closed his score windows.
TEST_F(SergeantMajorOnline, ADealThatComesBeforeTheResultsAreSeenStillCounts) {
    join(1);
    declare("Club");
    playUntil(Phase::Results);
    const MatchTable::Row row = rowOf(deal().m_rez());
    rig.takeSent();
    rig.feed(dealMessages(2));

    EXPECT_THAT(game->m_orez().orez(), ElementsAre(row));
    EXPECT_EQ(game->match().brgame(), 2);
    EXPECT_THAT(rig.takeSent(), AllOf(Contains('X' + joinScores(row)), Not(Contains("R"))));
    EXPECT_EQ(rig.topWindow(), "");
}

// The new deal's draw goes by the results of the last, whose last trick was still on the table.
TEST_F(SergeantMajorOnline, ADealThatComesBeforeTheLastTrickIsCollectedStillCounts) {
    join(1);
    declare("Club");
    // All tricks are counted, yet the phase is still Play, because the last one has not been
    // cleared from the table.
    playUntil([&] { return deal().hand() == kTricks; });
    expectCountedWhenOvertaken();
}

TEST_F(SergeantMajorOnline, ADealThatComesBeforeTheLastCardHasLandedStillCounts) {
    join(1);
    declare("Club");
    // One step earlier than the test above: the last trick has all its cards, but its winner is
    // not settled, so the hand count is still one short.
    playUntil([&] { return deal().hand() == kTricks - 1 && deal().trick().complete() && !deal().strelka(); });
    expectCountedWhenOvertaken();
}

// A host who took this client for ready passes, and deals again, while the cards are still being dealt out here.
TEST_F(SergeantMajorOnline, APassThatComesWhileTheCardsAreDealtOutIsTheDeclarersAllTheSame) {
    join(2);
    ASSERT_EQ(now().Faza, Phase::Dealing);
    rig.takeSent();
    // The pass and the new deal arrive in one go, before the client has finished showing the first
    // deal.
    rig.feed("$|d|0|" + dealMessages(2));

    EXPECT_TRUE(game->match().Obiavi(Seat(2))[Declaration::Pass]);
    EXPECT_THAT(rig.takeSent(), IsEmpty()) << "the host has dealt already, so a ready would count for the next";
    EXPECT_EQ(game->match().brgame(), 1);
    // A pass leaves both the deal's number and the beginner as they were, so seat 2 declares
    // again.
    EXPECT_EQ(deal().KoiZapochva(), Seat(2));
    playUntil(Phase::Declaring);
    EXPECT_THAT(game->m_orez().orez(), IsEmpty());
}

TEST_F(SergeantMajorOnline, AMatchThatTheOvertakenDealEndedIsRecordedAndStartsOver) {
    // The rows of zeros fill the sheet up to one short of a full match, so the deal played here is
    // the last.
    join(1, QString("$|r|0|0|0|").repeated(kDealsInMatch - 1));
    declare("Club");
    playUntil(Phase::Results);
    rig.takeSent();
    rig.feed(dealMessages(2));

    // The sheet is empty because the finished match has been written to the profile and a new one
    // has begun with the deal that came early.
    EXPECT_THAT(game->m_orez().orez(), IsEmpty());
    EXPECT_EQ(game->match().brgame(), 1);
    EXPECT_THAT(rig.profile.GetProfileString("Blato", {}).toStdString(), EndsWith(";"));
    EXPECT_THAT(rig.takeSent().filter("$n"), IsEmpty());
}

TEST_F(SergeantMajorOnline, ANewcomerIsSentTheRowsAndWhatEachSeatHasDeclared) {
    host({"bob", ""}, 1);
    declare("Heart");
    rig.feed("$|p|cy|3|");
    playUntil([&] { return now().counted; });
    const MatchTable::Row row = game->m_orez().orez().front();
    rig.takeSent();
    click("OK");

    const QStringList sent = rig.takeSent();
    ASSERT_THAT(sent, SizeIs(21));
    // The newcomer at seat 3 gets his own points first, then those of seats 1 and 2: a row of 4,
    // -2, -2 would go out as -2, 4, -2.
    EXPECT_EQ(sent.first(), "$u3|" + joinScores({row[2], row[0], row[1]}, "|"));
    // The expression keeps the lines that end in 1, the declarations already made. The host, seat
    // 1 here, is seat 2 for the newcomer.
    EXPECT_THAT(sent.filter(QRegularExpression("^\\$h.*1$")), ElementsAre("$h3|2|3|1"));
    EXPECT_THAT(sent.last(2), ElementsAre("$v3", "$w3|cy"));
}

TEST_F(SergeantMajorOnline, ANewcomerWhoIsAcceptedAgainKeepsOnlyTheRowsOfTheLastHandover) {
    game = &rig.join<Blato>();
    for (const QString rows : {"$|r|4|-2|-2|", "$|r|4|-2|-2|$|r|1|2|-3|"}) {
        rig.feed("$|q|1|");
        rig.answer();
        rig.feed(rows);
    }
    // The second handover alone gives 4+1, -2+2 and -2-3. Rows kept from the first would make it
    // 9, -2, -7.
    EXPECT_THAT(game->m_orez().totals(), ElementsAre(5, 0, -5));
}

TEST_F(SergeantMajorOnline, WhatIsNotAMoveChangesNothing) {
    join(2);
    rig.feed("$|d|7|$|n|$|j|4|1|1|$|m|2|5|1|1|$|r|14|-7|-7|$|d|1|");
    // The same bad swap is sent five times, but a single line about it is expected in the log.
    for (int swap = 0; swap < 5; ++swap) rig.feed("$|e|102|999|");
    rig.feed("$|e|x|-|$|e|1003|414|$|f|1002|");
    playUntil(Phase::Play);
    rig.advance(5s);

    EXPECT_TRUE(holds(2, "3C") && deal().trick().empty());
    EXPECT_THAT(game->m_orez().orez(), IsEmpty());
    EXPECT_THAT(
        rig.shell.serverLog,
        ElementsAre("Nevaliden Anons: 7",
                    "KoiENaRed: 2Ne e nameren svoboden element ot masiva za smiana ot talona Smiana na 102 sas 999",
                    "Dont find Card : 1002 player : 2"));

    // `mid(6)` cuts off the opening `$|b|3|`, which is fed by hand so that the bad card 115 can
    // stand between it and the real cards. The deal must come out as if that card had not been
    // there.
    rig.feed("$|b|3|$|c|115|" + dealMessages(3).mid(6));
    EXPECT_EQ(now().codes, testDeal());
}

// Leaving, and the host's leaving

TEST_F(SergeantMajorOnline, TheMovesOfAPlayerWhoLeftStandAndAreNotSentAgain) {
    host({"bob", "cy"}, 2);
    // A trump travels with 10 in place of its suit. Declaration 4 makes spades trumps, so the ace
    // of spades, 414, is sent as 1014. All these moves are still queued when bob leaves.
    rig.feed("$|d|4|$|e|103|1014|$|e|-|-|$|f|1014|$|g|bob|");
    rig.takeSent();
    await([&] { return !deal().trick().empty(); });
    EXPECT_EQ(cardCode(deal().trick().cards.front()), 414);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(SergeantMajorOnline, TheComputerEndsAnExchangeThatWasLeftHalfSent) {
    host({"bob", "cy"}, 2);
    // The closing `$|e|-|-|` is missing, so the exchange is still open when the computer takes
    // over the seat.
    rig.feed("$|d|4|$|e|103|1014|$|g|bob|");
    rig.takeSent();
    awaitPhase(Phase::Play);
    EXPECT_TRUE(holds(2, "AS") && !holds(2, "KS"));
    // The swap that bob made stands and is not repeated; the computer adds just the closing line.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$g-|-"));
}

TEST_F(SergeantMajorOnline, TheComputerDrawsForATakerWhoLeft) {
    join(3, "$|r|0|1|-1|");
    rig.feed("$|d|4|");
    rig.advance(20s);
    // After 20 seconds the table still waits for the taker's requests, so the draw below can come
    // only from the heir's side.
    ASSERT_EQ(now().Faza, Phase::Requests);

    inherit();
    awaitPhase(Phase::Drawn);
    // For cy the taker is seat 3, and he himself the victim.
    EXPECT_THAT(rig.takeSent(), ElementsAre(ResultOf([](auto line) { return line.toStdString(); },
                                                     MatchesRegex(R"(\$i\|3\|3\|[123]\|1\|1)")),
                                            "$i|3|3|0|0|0"));
}

TEST_F(SergeantMajorOnline, AnHeirDealsAgainAfterAPassAndGoesOnWithTheMatch) {
    // The row of zeros puts the match at its second deal, so one more counted deal brings the
    // number to 3.
    join(2, "$|r|0|0|0|");
    rig.feed("$|d|0|");
    awaitPhase(Phase::Passed);
    inherit();
    rig.advance(5s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("R"));

    rig.feed("$|i|");
    awaitPhase(Phase::Dealing);
    // Only cy is told of the new deal, as bob's seat has gone to the computer. Seat 2 begins
    // again, which is cy's 3.
    EXPECT_EQ(rig.takeSent().first(), "$e3");

    playUntil([&] { return game->match().brgame() == 3 && now().Faza == Phase::Dealing; });
    EXPECT_EQ(deal().KoiZapochva(), Seat(3));
    // Thirty-two lines are two full hands of 16 cards.
    EXPECT_THAT(rig.takeSent().filter("$k"), SizeIs(32));
}

}  // namespace
}  // namespace velmora::sergeant_major
