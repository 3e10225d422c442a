/*
 * Plays one client against scripted server messages in three roles: as host, as a seated player
 * who may inherit the table, and as a user whose time runs out. Players come, leave and report
 * ready through fed messages, and the checks look at what this client sends in return. What it
 * must not send matters as much, since a repeated move or score would reach the others twice.
 * Seats are numbered from each receiver's own place, so the same deal goes out with different
 * figures.
 */
#include "games/bridge/table/bridge_rig.h"
#include "games/bridge/view/naddavane_bridge_window.h"
#include "games/bridge/view/result_window.h"
#include "support/trace_log.h"

namespace velmora::bridge {
namespace {

using namespace testing;

class BridgeOnline : public Test, public BridgeRig {
protected:
    // This also covers the turns in which the user plays dummy's cards.
    void awaitOwnMove() {
        await([&] { return game->awaited() == Awaited::OwnMove; });
    }
};

// The host

TEST_F(BridgeOnline, TheHostDealsToEachPlayerInHisOwnNumberingAndZones) {
    host({"bob", "cy", "dee"}, 2, 2);
    const QStringList sent = rig.takeSent();
    // Bob deals from seat 2. To himself he is seat 1, to cy seat 4 and to dee seat 3, which is the
    // first digit of each message. The zone digits differ between the two sides for the same
    // reason.
    EXPECT_THAT(sent, IsSupersetOf({"$y", "$b122", "$e411", "$h322"}));
    for (const auto& [head, seat] : {std::pair("$c", 2), {"$f", 3}, {"$i", 4}}) {
        QStringList expected;
        for (const int code : slotCodes(kHands, Seat(seat))) expected << QString::number(code);
        EXPECT_EQ(fieldsOf(sent, head), expected);
    }
}

TEST_F(BridgeOnline, APassedOutRubberDealIsDealtAgainOnceAllAreReady) {
    host({"bob", "cy", "dee"}, 1);
    calls("P P P P");
    rig.feed("$|h|$|i|");
    // Two of three are ready, and no length of waiting may replace the third.
    rig.advance(10s);
    EXPECT_EQ(deal().KoiZapochva(), Seat(1));
    rig.feed("$|j|");
    rig.advance(1s);
    EXPECT_EQ(deal().KoiZapochva(), Seat(2));

    BridgeRig player;
    player.join("100");
    player.calls("P P P P");
    player.rig.advance(10s);
    EXPECT_THAT(player.rig.takeSent(), ElementsAre("$y", "$|m|1000", "R"));
}

TEST_F(BridgeOnline, WhatALeaverHadSentIsUsedAndNotSentAgain) {
    host({"bob", "cy", "dee"}, 2);
    // The bid arrives while the cards are still being dealt and its sender leaves at once. It has
    // to be kept for his turn, when the computer already holds the seat.
    rig.feed("$|d|1011|$|g|bob|");
    rig.answer();
    calls("P P 4S");
    EXPECT_EQ(deal().auction().Anon().front(), (AuctionEntry{Seat(2), Bid{1, Denomination::Clubs}}));
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$|m|"), ElementsAre("1044"));
    EXPECT_THAT(rig.shell.serverLog, ElementsAre("Obiaviavane ot izliazal Client PL2"));

    BridgeRig other;
    other.host({"bob", "cy", "dee"}, 1);
    other.calls("4S P P P");
    // The same for a card: the computer that takes over must lead the 7D already sent, without
    // announcing it a second time.
    other.rig.feed("$|f|207|$|g|bob|");
    other.await([&] { return other.deal().dummyShown(); });
    EXPECT_EQ(other.deal().trick().cards, parseCards("7D"));
    EXPECT_THAT(fieldsOf(other.rig.takeSent(), "$k"), IsEmpty());
}

TEST_F(BridgeOnline, TheHostPlaysAPersonsDummyForAComputerDeclarer) {
    host({"bob", "cy", "dee"}, 2);
    calls("5C P P P");
    rig.feed("$|g|bob|");
    rig.answer();
    rig.takeSent();
    playDeal();
    // All but cy's own thirteen.
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$k"), SizeIs(39));
}

TEST_F(BridgeOnline, AJoinerGetsTheScoreInHisOwnColumnsButNotThatOfAFinishedMatch) {
    host({"bob", "cy", "dee"}, 1, 2);
    const auto replaceBob = [&] {
        rig.feed("$|g|bob|");
        rig.answer();
        rig.feed("$|p|bob|2|");
        rig.answer();
        rig.takeSent();
    };
    calls("P P P P");
    replaceBob();
    playDeal();
    closeResults();
    const QString lead = QString::number(match().standing().them);
    // The host's "them" is bob's own side, so the lead stands in the first column of his row. The
    // handover goes out only after the results are closed.
    EXPECT_THAT(rig.takeSent(), ElementsAre("L", "X0 : " + lead, "$u2|1|" + lead + "|0|-", "$v2", "$w2|bob"));

    for (;;) {
        rig.feed("$|h|$|i|$|j|");
        calls("P P P P");
        playDeal();
        // The finished match is left with its results still open, so that bob is replaced before
        // it is cleared.
        if (match().winner()) break;
        closeResults();
    }
    replaceBob();
    closeResults();
    rig.answer();
    rig.takeSent();
    rig.answer();
    // No score row is sent this time, because the newcomer starts with the next match.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$v2", "$w2|bob", "X0 : 0"));
}

// A seated client

TEST_F(BridgeOnline, ADummyOnlyLooksOn) {
    join("300");
    // Cy named spades first, so he is the declarer although ann bid the 4S, and ann's hand is
    // dummy.
    calls("1S P 4S P P P");
    cards("2H");
    pressCard("AH");
    EXPECT_EQ(game->awaited(), Awaited::OthersMove);
    playDeal();
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$l"), IsEmpty());
}

TEST_F(BridgeOnline, AnHeirPlaysTheComputersAndWaitsForTheOthersBeforeHeDeals) {
    join("100");
    calls("4S P P P");
    cards("AC");
    rig.feed("$|g|bob|$|k|2|$|o|5|$|k|6|$|o|3|$|k|7|$|o|4|$|l|1|");
    rig.answer();
    rig.takeSent();
    playDeal();
    // Ann sends 26 cards for herself and her dummy, and 12 for bob's seat, whose AC was played
    // before he left.
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$k"), SizeIs(26 + 12));

    closeResults();
    rig.feed("$|i|");
    rig.advance(5s);
    EXPECT_EQ(now().Faza, Phase::AwaitingDeal);
    rig.feed("$|j|");
    rig.advance(100ms);
    // Bob's seat is a computer's now, so cy and dee are the only ones to wait for.
    EXPECT_THAT(rig.takeSent(), IsSupersetOf({"$e400", "$h300"}));
}

TEST_F(BridgeOnline, AnHeirWhoHasSeenNoDealTakesTheZoneFromTheSheet) {
    game = &rig.join<Bridge>("bob", 1);
    rig.feed("$|a|bob|$|a|cy|$|a|dee|$|r|1|0|120|44|$|r|1|0|0|-1|$|r|1|40|0|51|");
    // Ann inherits the table before any deal has told her the zones. The 120 above the game line
    // is theirs, so they are the vulnerable side.
    rig.feed("$|g|bob|$|k|2|$|o|5|$|k|6|$|o|6|$|k|7|$|o|7|$|l|1|");
    await([&] { return now().deal.has_value(); });
    EXPECT_EQ(match().zone, Zone::Them);
}

// A host may leave between sending the score and the handover, and the next one sends it all again.
TEST_F(BridgeOnline, AJoinerWhoIsAcceptedAgainCountsOnlyTheBoardsOfTheLastHandover) {
    const QString board = "$|r|1|0|3|-|";
    game = &rig.join<Bridge>("bob", 2);
    for (const QString& boards : {board + board + board, board + board + board + board}) {
        rig.feed("$|q|1|");
        rig.answer();
        rig.feed("$|a|bob|$|a|cy|$|a|dee|" + boards);
    }
    rig.feed(dealMessages("211"));
    // Four boards from the last handover and the one just dealt; keeping the first three as well
    // would give eight.
    EXPECT_EQ(match().BroiIgri, 5);
    EXPECT_EQ(match().imp_result.result1.size(), 4u);
    EXPECT_EQ(match().zone, Zone::Us);
}

TEST_F(BridgeOnline, AScoreWindowThatOutlivesItsDealMovesNothing) {
    join("111", 2);
    calls("P P P P");
    playDeal();
    rig.answer();
    // The next deal starts while the old score window is open. Closing it late must neither change
    // the phase nor report ready again.
    rig.feed(dealMessages("221"));
    rig.takeSent();
    top<ResultWindow>().killWindow();
    EXPECT_EQ(now().Faza, Phase::Dealing);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(BridgeOnline, UnsoundDealsAndRowsAreDropped) {
    const test::TraceLog log;
    // The zone digit 4 makes this start invalid, so the 52 cards that follow it belong to no deal.
    join("140");
    rig.feed("$|b|500|$|b|1|$|r|3|10|0|11|$|r|1|-5|0|11|$|r|1|20|0|x|$|e|$|m|$|n|");
    EXPECT_EQ(match(), Match{});
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    EXPECT_THAT(rig.shell.serverLog, IsEmpty());

    // This start is valid, but the cards are one card repeated. The deal is refused as a whole
    // with one error, not one for each message.
    rig.feed("$|b|100|" + QString("$|c|102|").repeated(60));
    EXPECT_FALSE(now().deal);
    EXPECT_THAT(log.errors, SizeIs(1));
}

// The countdown

TEST_F(BridgeOnline, ALateCallIsAPassAndTheThirdLateCardEndsTheUsersGame) {
    join("100");
    awaitWindow(NaddavaneBridgeWindow::kId);
    rig.advance(42s);
    EXPECT_TRUE(now().userCalls);
    rig.advance(4s);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$|m|1000"));

    calls("1C P P P");
    const auto letTimeRunOut = [&] {
        // Stops before the user's card is played, as `done` is tested ahead of each move.
        playUntil([&] { return game->awaited() == Awaited::OwnMove; });
        rig.advance(32s);
    };
    letTimeRunOut();
    letTimeRunOut();
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$l"), SizeIs(2));
    EXPECT_EQ(rig.shell.ended, "");
    // The first two late cards were played for the user; the third sends nothing and ends his game
    // instead.
    letTimeRunOut();
    EXPECT_EQ(rig.shell.ended, "AutoSitOut");
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(BridgeOnline, TheUserIsWarnedOnceBeforeHisCallAndTheResultsRunOut) {
    const auto warnings = [&] { return rig.audio.played.filter("no_time").size(); };
    join("111", 2);
    awaitWindow(NaddavaneBridgeWindow::kId);
    rig.advance(38s);
    EXPECT_EQ(warnings(), 0);
    rig.advance(4s);
    EXPECT_EQ(warnings(), 1);
    rig.advance(4s);
    ASSERT_FALSE(now().userCalls);

    calls("P P P");
    playDeal();
    const auto beforeResults = warnings();
    rig.advance(38s);
    EXPECT_EQ(warnings(), beforeResults);
    rig.advance(8s);
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_EQ(warnings(), beforeResults + 1);
}

TEST_F(BridgeOnline, ThePauseIsForTheUsersTurnUnlessHeHasPlayedToTheTrick) {
    const QPointF button = PauseLayout{}.pause_rect.center();
    join("100");
    calls("4S P P P");
    // Ann has already put AS on the second trick and now plays for dummy, so the pause is refused
    // and stays unused. After 2S and 3H she leads a new trick and may have it.
    cards("8H JH 2H AH AS 9C");
    awaitOwnMove();
    rig.click(button);
    EXPECT_TRUE(game->pauseBox().buttonShown());
    EXPECT_FALSE(game->countdown().pauseUsed());

    cards("2S 3H");
    awaitOwnMove();
    rig.click(button);
    EXPECT_EQ(rig.takeSent().back(), "*Aann");
    // Far beyond the 32 seconds that cost a card elsewhere, so a running countdown would have sent
    // something.
    rig.advance(170s);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(BridgeOnline, TheResultsCloseByThemselves) {
    join("111", 2);
    calls("P P P P");
    playDeal();
    rig.advance(43s);
    EXPECT_EQ(rig.topWindow(), ResultWindow::idFor(Variant::Duplicate));
    rig.advance(3s);
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_EQ(rig.takeSent().back(), "R");
}

}  // namespace
}  // namespace velmora::bridge
