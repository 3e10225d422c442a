/*
 * Drives one table of the game through a scripted connection, first as host, then as a seated
 * client, then against the countdown. A test feeds wire messages to the rig, lets the clock run,
 * presses windows or cards, and compares what the table sends and keeps. Fed messages have the
 * form "$|d|0|", while many of the sent ones are short, such as "$m0" for the same pass. The sent
 * list is emptied by each takeSent(), so the calls whose result is dropped mark where the next
 * expectation starts counting. The seat number given to host(), join() and dealMessages() is the
 * seat that bids first.
 */
#include "games/belote/table/belote_rig.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "games/cards/common_score_window.h"
#include "support/trace_log.h"
#include "support/ui/stage_user.h"

namespace velmora::belote {
namespace {

using namespace testing;

class BeloteOnline : public Test, public BeloteRig {
protected:
    /// What follows the head in each sent message that has it.
    static QStringList fieldsOf(const QStringList& sent, const QString& head) {
        QStringList fields;
        for (const QString& message : sent) {
            // With the head "$k", the message "$k6" gives "6". A message that is nothing but the
            // head still adds an empty string, so the size of the list is the number of matching
            // messages.
            if (message.startsWith(head)) fields << message.mid(head.size());
        }
        return fields;
    }

    // Seat 1, the user's own, bids first and so also leads the first trick.
    void hostInHearts() {
        host({"bob", "cy", "dee"}, 1);
        playInHearts();
    }

    /// The user leads a club, undeclared, and it lands.
    void leadAClub() {
        // The press opens a question about declaring before the card goes; Cancel declines it and
        // lets the card be played.
        pressCard(1);
        click("Cancel");
        await([&] { return game->awaited() == Awaited::OthersMove; });
    }
};

// The host

TEST_F(BeloteOnline, TheHostDealsToEachPlayerInHisOwnNumberingAndPlaysTheComputers) {
    host({"", "cy", ""}, 2);
    // Cy sits on seat 3 and counts from himself, so the seats after him are 4, 1 and 2, and the
    // first bidder, seat 2 for the host, is seat 4 for him.
    QStringList expected{"$y", "$dComputer4", "$dann", "$dComputer2", "$e4"};
    // His own hand comes first in his numbering. Two hands of eight lie before it in the host's
    // order, so his slot 0 is the host's slot 16, and the index wraps round after slot 31.
    for (int slot = 0; slot < kDeckSize; ++slot) expected << "$f" + QString::number(kDeal[(slot + 16) % kDeckSize]);
    EXPECT_EQ(rig.takeSent(), expected);

    rig.advance(10s);
    // Only Computer2 has bid by now. The auction then stands at cy's seat, and no amount of
    // waiting bids for him.
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$m"), SizeIs(1));
    EXPECT_EQ(deal().auction().KoiObiaviava(), Seat(3));

    rig.feed("$|d|6|");
    playUntil([&] { return deal().kd().size() == 1; });
    const QStringList firstCard = rig.takeSent();
    EXPECT_EQ(firstCard.at(firstCard.size() - 2), "$q2|0");

    playDeal();
    // The three hands that cy does not hold make 24 cards, and the first of them was already taken
    // with firstCard. His own cards are not sent back to him.
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$k"), SizeIs(23));
    click("OK");
    click("OK");
    rig.takeSent();
    // Both score windows are closed, yet the host does not deal until cy reports with the message
    // fed next.
    rig.advance(5s);
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    rig.feed("$|i|");
    rig.advance(kFrame);
    // "$y" and the first bidder leave 32 messages, one for each card, so the names are not sent
    // again. The first bid has moved on from seat 2 to seat 3, which is seat 1 to cy.
    EXPECT_THAT(rig.takeSent(), AllOf(SizeIs(34), IsSupersetOf({"$y", "$e1"})));
    EXPECT_THAT(rig.shell.serverLog, IsEmpty());
}

TEST_F(BeloteOnline, AMoveSentJustBeforeLeavingCountsAsTheOthersSawIt) {
    host({"bob", "cy", "dee"}, 2);
    rig.feed("$|d|0|$|g|bob|");
    rig.answer();
    await([&] { return deal().auction().BrPas() == 1; });
    // Bob's pass reached the others from bob himself, so the host must not send it a second time
    // in the computer's name.
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$m"), IsEmpty());

    rig.feed("$|d|6|$|d|0|");
    playUntil([&] { return deal().kd().size() == 1; });
    rig.takeSent();
    // While seat 2's card still flies: cy plays without declaring his run, and leaves.
    rig.feed("$|f|1|$|g|cy|");
    await([&] { return deal().kd().size() == 2; });

    // The same rule holds for a card: it is taken as cy played it, silently, and the computer that
    // replaces him neither repeats it nor adds the declaration.
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    EXPECT_FALSE(deal().takings().declared[Seat(3)][0]);
    EXPECT_THAT(rig.shell.serverLog,
                ElementsAre("Obiaviavane ot izliazal Client PL2 LU:bob", "B4Puskane na Karta ot PL 3"));
}

TEST_F(BeloteOnline, AJoinerTakesHisSeatBetweenDealsWithTheMatchSoFar) {
    host({}, 1);
    rig.feed("$|p|eve|2|");
    rig.answer(Answer::Yes);
    bid("Trumps");
    playDeal();
    // Eve was accepted before the bidding, but the computer keeps the seat until the deal is over.
    EXPECT_EQ(game->seats().Name[Seat(2)], "Computer2");

    const auto [us, them] = now().m_rez->m_crez;
    const QString hanging = QString::number(game->Visiashti());
    click("OK");
    rig.takeSent();
    click("OK");
    EXPECT_THAT(rig.takeSent(),
                ElementsAre(QString("$u2|%1|%2").arg(them).arg(us), "$|*|b|" + hanging, "$v2", "$w2|eve"));
    rig.advance(kFrame);
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$c"), SizeIs(32));
}

TEST_F(BeloteOnline, AJoinerWhoIsAcceptedAgainKeepsOnlyTheScoreOfTheLastHandover) {
    game = &rig.join<Belot4>();
    // The second handover repeats the first two rows and adds one: 16 + 0 + 4 = 20 and 0 + 9 + 12
    // = 21. Rows kept from the first handover would make it 36 and 30.
    for (const QString rows : {"$|r|16|0|$|r|0|9|", "$|r|16|0|$|r|0|9|$|r|4|12|"}) {
        rig.feed("$|q|1|");
        rig.answer();
        rig.feed(rows + "$|e|3|");
    }
    EXPECT_THAT(game->m_orez().totals(), ElementsAre(20, 21));
}

// The host's turn to bid comes while he is being asked for a seat, and his press on Yes must not make a bid.
TEST_F(BeloteOnline, TheBiddingWindowWaitsUnderTheQuestionOfAUserWhoAsksForASeat) {
    host({}, 1);
    StageView view(rig.ui.stage);
    test::StageUser user(view);
    rig.feed("$|u|0|$|p|eve|3|");
    await([&] { return rig.ui.windows.getWindow(NaddavaneBelotWindow::kId); });
    rig.takeSent();

    user.click(*rig.ui.windows.getWindow(windowIdOf(BoxKind::YesNoTimerError)), "Yes");
    // The list must match exactly, so a bid made by the same press would show up as an additional
    // "$m" message. The names follow seat 3's own order, as in the deal to cy above.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$s3|1", "$t3|Computer4|ann|Computer2"));
    EXPECT_EQ(rig.topWindow(), NaddavaneBelotWindow::kId);
}

// A seated client

TEST_F(BeloteOnline, FourPassesThrowTheDealInAndTheHostDealsAgain) {
    join(2);
    // The seats 2, 3 and 4 bid before the user, whose pass is the fourth.
    rig.feed("$|d|0|$|d|0|$|d|0|");
    bid("Pass");
    awaitPhase(Phase::AwaitingNext);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$y", "$m0", "R"));

    // With a stray bid before it, and cut into single characters.
    for (const QChar character : "$|d|5|" + dealMessages(3)) rig.feed(character);
    rig.advance(10s);
    EXPECT_EQ(now().Faza, Phase::Bidding);
    // Equality with a fresh auction shows that the stray 5 was not kept for the new deal.
    EXPECT_EQ(deal().auction(), Auction(Seat(3)));
}

TEST_F(BeloteOnline, AnotherSeatScoresOnlyWhatItHasDeclared) {
    join(2);
    rig.feed("$|d|1|$|d|0|$|d|0|");
    bid("Pass");
    awaitPhase(Phase::Play);
    takeVoices();

    // A declaration travels ahead of the card it belongs to, so the table has to hold it until the
    // next "f" arrives.
    rig.feed("$|m|0|$|n|0|2|$|f|5|$|f|1|");  // The queen of trumps, and then seat 3 in silence.
    await([&] { return deal().kd().size() == 2; });
    EXPECT_EQ(label("belot2"), "Belote");
    EXPECT_EQ(label("terci_2_0"), "50");
    EXPECT_EQ(label("terci_3_0"), "");
    EXPECT_THAT(takeVoices(), ElementsAre(101, 112));
}

TEST_F(BeloteOnline, IllegalBidsAreDroppedAndReported) {
    join(2);
    awaitPhase(Phase::Bidding);
    // A refused bid does not pass the turn on. Seat 2 fails with 7 and 9 and then bids 3; seat 3
    // fails with 3 and 8 and then passes; seat 4 fails with 7 and is still to bid.
    rig.feed("$|d|7|$|d|9|$|d|3|$|d|3|$|d|8|$|d|0|$|d|7|");
    EXPECT_THAT(rig.shell.serverLog, ElementsAre("Obiaviavane na annons (Client):7 sled pas", "Nevaliden Anons: 9",
                                                 "Obiaviavane na greshen annons (Client):3 sled 3",
                                                 "Obiaviavane na greshen annons (Client):8 sled 3",
                                                 "Obiaviavane na greshen annons (Client):7 sled 3"));
    EXPECT_EQ(deal().auction().KoiObiaviava(), Seat(4));
    EXPECT_EQ(deal().auction().standing(), (StandingBid{Contract::Hearts, Stake::Plain, Seat(2)}));
}

TEST_F(BeloteOnline, ADeadCardAndAnothersDealChangeNothingOnTheHost) {
    hostInHearts();
    playUntil([&] { return deal().hand() == 1 && game->awaited() == Awaited::OthersMove; });
    const Deal before = deal();
    const int seat = before.KoiENaRed().number();

    // The rows, hanging points, declarations and deal are a host's or another player's to
    // announce, so none of them may touch this host's state. Only the two cards and the "z" leave
    // a line in the log.
    rig.feed("$|f|9|$|f|8|$|r|5|5|$|e|9|$|m|8|$|n|2|5|$|z|" + dealMessages(4));
    EXPECT_EQ(deal(), before);
    EXPECT_EQ(game->Visiashti(), 0);
    EXPECT_THAT(game->m_orez().orez(), IsEmpty());
    EXPECT_THAT(rig.shell.serverLog,
                ElementsAre("Poluchavane na greshna karta: 9",
                            QString("Nevalidna Karta Server: %1 Hand=1Koi e na red=%2").arg(seat * 8).arg(seat),
                            "Izpusnato e saobshtenie!b4 : z"));
}

TEST_F(BeloteOnline, ACardThatNamesNoSlotStillEndsAPause) {
    hostInHearts();
    playUntil([&] { return deal().hand() == 1 && game->awaited() == Awaited::OthersMove; });
    rig.feed("*|C|bob|");
    EXPECT_EQ(game->countdown().pause_player(), "bob");
    rig.feed("$|f|9|");
    EXPECT_EQ(game->countdown().pause_player(), "");
}

TEST_F(BeloteOnline, ADealWithACardTwiceIsNotPlayed) {
    const test::TraceLog log;
    std::vector<int> codes = kDeal;
    // The deal keeps its full length, so only a check for duplicates can refuse it.
    codes.back() = codes.front();
    join(1);
    rig.feed(dealMessages(1, codes));
    rig.advance(10s);
    EXPECT_FALSE(now().deal);
    EXPECT_THAT(log.errors, SizeIs(1));
}

// A change of host

TEST_F(BeloteOnline, ANewHostPlaysOnForTheOldOneAndDealsNext) {
    join(1);
    playInHearts();
    leadAClub();
    rig.takeSent();
    rig.feed("$|g|bob|$|l|1|$|k|2|$|k|6|$|k|7|");
    rig.answer();
    playDeal();
    // Eight cards for bob's seat and the seven that the user still holds after his lead, which was
    // taken from the list above. The other two players send their own.
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$k"), SizeIs(8 + 7));

    click("OK");
    click("OK");
    rig.feed("$|i|$|j|");
    rig.advance(kFrame);
    // Seat 2 is the next to bid first, which is 4 counted from seat 3 and 3 counted from seat 4. A
    // host does not report "R" to himself.
    EXPECT_THAT(rig.takeSent(), AllOf(IsSupersetOf({"$e4", "$h3"}), Not(Contains("R"))));
}

// A new host who waits for the next deal counts a seat that is not ready as ready, and may deal before its player has
// closed his score windows.
TEST_F(BeloteOnline, ADealThatComesBeforeTheScoreIsSeenLeavesTheLastOneInTheMatch) {
    join(1);
    playInHearts();
    playDeal();
    // Copied now, because the next deal replaces the result it is read from.
    const auto [us, them] = now().m_rez->m_crez;
    click("Details");
    rig.takeSent();
    rig.feed(dealMessages(2));

    EXPECT_THAT(game->m_orez().totals(), ElementsAre(us, them));
    EXPECT_THAT(rig.takeSent(), AllOf(Contains(QString("X%1 : %2").arg(us).arg(them)), Not(Contains("R"))));
    EXPECT_EQ(rig.topWindow(), "");
    StateWriter watched;
    game->m_orez().write(watched);
    EXPECT_TRUE(watched.text().startsWith("1?")) << "a watch state that this client sends as host later holds the row";
    awaitPhase(Phase::Bidding);
    // The row was added when the deal arrived and must not be added again once that deal is under
    // way.
    EXPECT_THAT(game->m_orez().orez(), SizeIs(1));
}

TEST_F(BeloteOnline, AMatchThatTheOvertakenDealDecidedIsRecordedAndStartsOver) {
    // With 150 and 149 already written, this one deal is enough to decide the match.
    join(1, "$|r|150|149|");
    playInHearts();
    playDeal();
    rig.takeSent();
    rig.feed(dealMessages(2));

    EXPECT_THAT(game->m_orez().orez(), IsEmpty());
    EXPECT_EQ(game->Visiashti(), 0);
    EXPECT_THAT(rig.profile.GetProfileString("Belot4", {}).toStdString(), EndsWith(";"));
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$n"), IsEmpty());
    EXPECT_EQ(rig.topWindow(), "");
}

TEST_F(BeloteOnline, AJoinerWhoBecomesHostBeforeHisFirstDealMakesIt) {
    game = &rig.join<Belot4>();
    // No deal has ever reached this client, so the row and the 8 hanging points are all he can
    // carry on from.
    rig.feed("$|a|bob|$|a|Computer2|$|a|Computer3|$|r|16|0|$|e|8|$|g|bob|$|l|1|");
    awaitPhase(Phase::Bidding);
    EXPECT_THAT(game->m_orez().totals(), ElementsAre(16, 0));
    EXPECT_EQ(game->Visiashti(), 8);
}

// The countdown

TEST_F(BeloteOnline, ASlowBidIsAPassAndCostsTheLeadNoTime) {
    join(1);
    bid("Pass");
    rig.feed("$|d|3|$|d|0|$|d|0|");
    awaitWindow(NaddavaneBelotWindow::kId);
    rig.takeSent();
    // This uses up nearly all of the 25 seconds without reaching the timeout.
    rig.advance(23s);
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    awaitOwnMove();
    EXPECT_THAT(rig.takeSent(), ElementsAre("$m0"));
    EXPECT_EQ(game->countdown().online_timer(), 25);
    // The user bids first and so has the lead right after his late pass. He must get a full
    // countdown for it, and the pass is not held against him.
    EXPECT_EQ(game->countdown().sit_out_count(), 0);
}

TEST_F(BeloteOnline, TheThirdTimeoutInARowTakesTheUserOffTheTable) {
    hostInHearts();
    pressCard(kHandSize - 2);
    rig.takeSent();

    // Each of the two questions has its own time, and the card then goes without a word.
    await([&] { return !deal().trick().empty(); });
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k6"));
    EXPECT_EQ(rig.topWindow(), "");
    // Each unanswered question counts as a timeout, so one card has cost two of the three.
    EXPECT_EQ(game->countdown().sit_out_count(), 2);

    playUntil([&] { return game->awaited() == Awaited::OwnMove; });
    await([&] { return !rig.shell.ended.isEmpty(); });
    EXPECT_EQ(rig.shell.ended, "AutoSitOut");
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(BeloteOnline, ATimeoutPlaysTheLeftmostLegalCardAndAMoveByHandForgivesIt) {
    hostInHearts();
    leadAClub();
    playUntil([&] { return game->awaited() == Awaited::OwnMove; });
    // Read before the timeout, since the hand changes as soon as the card is played.
    const int leftmost = deal().legalPlaces().front();
    rig.takeSent();
    await([&] { return game->awaited() != Awaited::OwnMove; });
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k" + QString::number(leftmost)));
    EXPECT_EQ(game->countdown().sit_out_count(), 1);

    playUntil([&] { return deal().hand() == 3; });
    // The timeout fell in the second trick; the card played by hand in the third sets the count
    // back to zero.
    EXPECT_EQ(game->countdown().sit_out_count(), 0);
}

TEST_F(BeloteOnline, TheScoreWindowsCloseByThemselvesOneCountdownEach) {
    join(1);
    playInHearts();
    playDeal();
    click("Details");
    rig.advance(23s);
    EXPECT_EQ(rig.ui.windows.stack().elementsNumb(), 2);
    // 48 seconds in all close the upper window only. The lower one starts its own countdown then,
    // and is gone by 51.
    rig.advance(25s);
    EXPECT_EQ(rig.ui.windows.stack().elementsNumb(), 1);
    EXPECT_EQ(rig.topWindow(), CommonScoreWindow::kId);
    rig.advance(3s);
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_EQ(rig.takeSent().back(), "R");
}

}  // namespace
}  // namespace velmora::belote
