/*
 * Checks the exchange of messages between a client and the server, as host, as guest and as the
 * one who takes over a table. Messages fed in look like "$|f|4|" and those sent like "$k4"; a test
 * feeds or clicks, lets time pass and compares what went out, what was logged and what the
 * position became. `takeSent` empties the list, so later checks see only what came after it.
 */
#include "games/cards/details_santase_window.h"
#include "games/santase/fixtures/positions.h"
#include "games/santase/table/santase_rig.h"
#include "support/trace_log.h"

namespace velmora::santase {
namespace {

using namespace testing;

struct SantaseOnline : Test, SantaseRig {
    QStringList sentOtherThanCards() {
        QStringList sent = rig.takeSent();
        // Cards dealt and played would drown the few messages that these tests compare.
        sent.removeIf([](const QString& message) { return message.startsWith("$c") || message.startsWith("$k"); });
        return sent;
    }
};

TEST_F(SantaseOnline, TheHostSendsTheDealFromTheOtherSideAndThenHisMoves) {
    host("bob", 1);
    QStringList deal{"$y", "$b2"};
    std::vector<int> codes = deckCodes(sampleDeck());
    // Swaps the two hands of six: the guest gets the deal as seen from his side, with his own
    // cards first. For the same reason the starter, seat 1 here, is sent as 2.
    std::rotate(codes.begin(), codes.begin() + 6, codes.begin() + 12);
    for (const int code : codes) deal << QString("$c%1").arg(code);
    EXPECT_EQ(rig.takeSent(), deal);

    takeFirstTrick();
    exchangeAndClose();
    play("KD");
    // After the exchange the hand is JC QD KD QH KH AH, so the king of diamonds goes out as place
    // 3.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k1", "L", "$a", "$d", "$k3"));
}

TEST_F(SantaseOnline, TheHostDealsAgainWhenBothAreReady) {
    host("bob", 1);
    winDeal();
    click("Ok");
    rig.advance(5s);
    // The host has closed his result, but no new deal goes out until the other user reports with
    // "h".
    EXPECT_THAT(sentOtherThanCards(), ElementsAre("$y", "$b2", "L", "X3 : 0"));

    rig.feed("$|h|");
    rig.advance(kFrame);
    // The start passes to the other seat, which is 1 from its own side.
    EXPECT_THAT(sentOtherThanCards(), ElementsAre("$y", "$b1"));
    EXPECT_EQ(label("p1"), "0 p. ( 3 )");
}

TEST_F(SantaseOnline, APlayerKeepsAWonMatchUntilTheNextIsDealt) {
    join(1, "$|r|9|4|");
    winDeal();
    click("Ok");
    EXPECT_EQ(rig.boxText(), "Game won by ann");
    rig.answer();
    rig.answer();
    // The 3 points of the deal raise 9 to 12, which ends the match. The label keeps the 12 until a
    // new deal arrives and clears it.
    EXPECT_THAT(sentOtherThanCards(), ElementsAre("$y", "$y", "X12 : 4", "$n1|12 : 4", "R"));
    EXPECT_EQ(label("p1"), "0 p. ( 12 )");

    rig.feed(dealMessages(2));
    EXPECT_EQ(label("p1"), "0 p. ( 0 )");
    EXPECT_EQ(position().KoiZapochva, kOtherSeat);
}

TEST_F(SantaseOnline, TheOtherSeatsExchangeClosingAndMarriageAreMadeInTheirOrder) {
    // The hands of the sample deck the other way round: the nine and the marriages are the other seat's.
    game = &rig.join<Santase>();
    std::vector<int> codes = deckCodes(sampleDeck());
    std::rotate(codes.begin(), codes.begin() + 6, codes.begin() + 12);
    rig.feed("$|b|2|");
    for (const int code : codes) rig.feed(QString("$|c|%1|").arg(code));
    receive("AC");
    play("9C");
    rig.takeSent();
    takeVoices();

    // The three arrive together and must be carried out in turn. Place 4 is the queen of hearts
    // only after the exchange, in JC QD KD QH KH AH; before it, the nine would lie there.
    rig.feed("$|a|$|d|$|f|4|");
    awaitOwnMove();
    EXPECT_EQ(position().faceUp, parseCard("9H"));
    EXPECT_EQ(position().close, kOtherSeat);
    EXPECT_EQ(position().trick, parseCards("QH"));
    EXPECT_EQ(label("20402"), "40");
    EXPECT_THAT(takeVoices(), ElementsAre(122));
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(SantaseOnline, WhatMakesNoSenseIsReportedAndDropped) {
    const test::TraceLog log;
    join(1);
    takeFirstTrick();
    exchangeAndClose();
    play("KD");
    receive("9D");
    play("JC");
    // The other seat has five cards left, so place 6 is empty and place 7 lies outside even a full
    // hand. None of these messages may move a card or touch the score.
    rig.feed("$|f|7|$|e|$|m|$|f|6|$|r|99|0|");
    rig.advance(2s);
    EXPECT_THAT(rig.shell.serverLog, ElementsAre("Poluchavane na Nevalidna Karta7", "Izpusnato e saobshtenie!m_san : m",
                                                 "Santase - Karta=0 ca=6"));
    EXPECT_EQ(game->awaited(), Awaited::OthersMove);
    EXPECT_THAT(game->score().m_orez.values, ElementsAre(0, 0));

    // The right number of cards, but one and the same card 24 times. The running deal is given up
    // as well.
    rig.feed("$|b|1|" + QString("$|c|11|").repeated(24));
    EXPECT_FALSE(now().deal);
    EXPECT_THAT(log.errors, SizeIs(1));
}

TEST_F(SantaseOnline, TheThirdTimeoutInARowTakesTheUserOffTheTable) {
    join(1);
    // Runs one of the user's turns out: nothing may be sent in the first 23 s, and then the client
    // either plays for him or ends his game.
    const auto timeOut = [&] {
        playUntil([&] { return game->awaited() == Awaited::OwnMove; });
        rig.takeSent();
        rig.advance(23s);
        EXPECT_THAT(rig.takeSent(), IsEmpty());
        await([&] { return !rig.shell.sent.isEmpty() || !rig.shell.ended.isEmpty(); });
    };
    timeOut();
    EXPECT_THAT(rig.takeSent(), ElementsAre("$k1"));
    playUntil([&] { return game->awaited() == Awaited::OwnMove; });
    // A card played by the user himself starts the count afresh, so the timeout before it does not
    // add up with the three that follow.
    play("JC");
    timeOut();
    timeOut();
    EXPECT_EQ(rig.shell.ended, "");
    timeOut();
    EXPECT_EQ(rig.shell.ended, "AutoSitOut");
}

TEST_F(SantaseOnline, APauseComesOnceInAMatchAndTheOtherSeatsEndsWithItsCard) {
    join(1);
    awaitOwnMove();
    rig.click(kPauseLayout.pause_rect.center());
    rig.click(kPauseLayout.pause_rect.center());
    rig.advance(2min);
    // The second press asks for nothing. Two minutes are far more than a turn lasts, yet no "$k"
    // is sent, so the pause holds the timeout back.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$y", "*Aann"));

    play("AC");
    rig.feed("*|C|bob|");
    EXPECT_EQ(game->countdown().pause_player(), "bob");
    receive("9C");
    EXPECT_EQ(game->countdown().pause_player(), "");
}

TEST_F(SantaseOnline, TheResultClosesItselfOnlyWhenSomebodyWaits) {
    join(1);
    winDeal();
    click("Details");
    // The windows close between 23 and 26 s after this point, even with the details open, since a
    // remote user waits for the next deal.
    rig.advance(23s);
    EXPECT_EQ(rig.topWindow(), DetailsSantaseWindow::kId);
    rig.advance(3s);
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_EQ(rig.takeSent().last(), "R");

    SantaseRig alone;
    alone.host("", 1);
    // Against the computer nobody is kept waiting, so neither the turn nor the result runs out.
    alone.rig.advance(1min);
    EXPECT_THAT(alone.position().trick, IsEmpty());
    alone.playUntil([&] { return alone.now().open_rez_dlg; });
    alone.rig.advance(1min);
    EXPECT_EQ(alone.rig.topWindow(), ScoreSantaseWindow::kId);
}

TEST_F(SantaseOnline, AUserTakesOverFromTheComputerAfterTheDeal) {
    host("", 1);
    rig.takeSent();
    rig.feed("$|p|eve|");
    rig.answer();
    playUntil([&] { return now().open_rez_dlg; });
    const auto [own, other] = game->score().m_orez.values;
    click("Ok");
    rig.advance(kFrame);

    // Looks at the messages without taking them, because the filter in the next check drops the
    // "$k" ones. The newcomer has no part in the running deal and is sent none of its cards.
    EXPECT_THAT(rig.shell.sent, Not(Contains(ResultOf([](auto text) { return text.startsWith("$k"); }, true))));
    EXPECT_THAT(sentOtherThanCards(), ElementsAre("$s1", "L", QString("X%1 : %2").arg(own).arg(other),
                                                  QString("$u|%1|%2").arg(other).arg(own), "$v", "$y", "$b1"));
    EXPECT_EQ(game->seats().Name[kOtherSeat], "eve");
    // The computer must no longer move for the seat that is now eve's.
    rig.advance(10s);
    EXPECT_EQ(game->awaited(), Awaited::OthersMove);
}

TEST_F(SantaseOnline, AUserWhoLeftWhileTheHostWasAskedGetsNoSeat) {
    host("", 1);
    rig.takeSent();
    rig.feed("$|p|eve|$|g|eve|");
    rig.answer();
    // The guest left before the host agreed, so the late consent must not seat anyone.
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    EXPECT_FALSE(game->seats().hasCompany(false));
}

TEST_F(SantaseOnline, TheHeirPlaysTheLastCardOfTheHostAndGoesOnAgainstTheComputer) {
    join(2);
    rig.feed("$|f|6|$|g|bob|$|k|2|$|o|5|$|l|1|");
    EXPECT_EQ(rig.boxText(), "bob has left the game");
    rig.answer();
    awaitOwnMove();
    // The ace was led before bob left; the message must still count after his seat has changed
    // hands.
    EXPECT_EQ(position().trick, parseCards("AS"));

    playUntil([&] { return now().open_rez_dlg; });
    click("Ok");
    awaitOwnMove();
    // Seat 2 started the deal that was taken over, so the turn to start has been kept.
    EXPECT_EQ(position().KoiZapochva, kOwnSeat);
    EXPECT_THAT(rig.shell.serverLog, IsEmpty());
}

}  // namespace
}  // namespace velmora::santase
