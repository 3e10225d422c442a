/*
 * Plays requests for a seat against a hosted table and checks the question shown, the replies sent
 * and who holds the seat afterwards. Requests come in as text through feed, and said empties the
 * list of sent messages, so a check covers just what happened since the last one. Agreement first
 * makes a promise; awaitNextDeal turns it into a seat, except in the board game, which seats the
 * user on the answer.
 */
#include "tiny_game.h"

namespace velmora::test {
namespace {

TEST(Joining, AcceptedUsersTakeTheirSeatsWhenTheDealEnds) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {});
    rig.feed("$|p|bob|2|");
    EXPECT_EQ(rig.boxText(), "Would you like to replace the computer ( Computer2 ) with user bob ?");
    rig.answer();
    rig.feed("$|p|eve|3|");
    rig.answer();
    // Bob is promised seat 2, yet the names for seat 3 still say Computer2, because names change
    // at the deal.
    EXPECT_EQ(said(rig), "$s2|1 $t2|Computer3|Computer4|ann $s3|1 $t3|Computer4|ann|Computer2");
    EXPECT_TRUE(game.seats().computerPlays(Seat(2)));
    EXPECT_TRUE(game.seats().hasCompany(false));

    game.awaitNextDeal();
    // The row {7, 0} is turned to 0|7 for seat 2 and stays 7|0 for seat 3, which sits opposite the
    // host.
    EXPECT_EQ(said(rig), "$u2|0|7 $v2 $u3|7|0 $v3 $w2|bob $w3|eve");
    EXPECT_TRUE(game.seats().remote(Seat(2)));
    EXPECT_TRUE(game.seats().IsReadyPlayers());
    game.awaitNextDeal();
    EXPECT_EQ(said(rig), "");
}

TEST(Joining, ATableForTwoNamesNoSeat) {
    TableRig rig;
    auto& game = hostOf<Two>(rig, {});
    rig.feed("$|p|bob|");
    rig.answer();
    game.awaitNextDeal();
    EXPECT_EQ(said(rig), "$s1 $u|0|7 $v");
    EXPECT_EQ(game.seats().Name[Seat(2)], "bob");
}

TEST(Joining, ABoardGameSeatsTheUserAtOnce) {
    TableRig rig;
    auto& game = hostOf<Board>(rig, {});
    rig.feed("$|p|bob|2|");
    rig.answer();
    // writeJoinState gives the host's seat as the joiner sees it: 4 from seat 2, and 3 from seat 3
    // below.
    EXPECT_EQ(said(rig), "$w2|bob $|q|2|4? $u2|0|7");
    EXPECT_FALSE(game.seats().IsReadyPlayers());

    game.dealStage = DealStage::Over;
    rig.feed("$|h|$|u|0|$|p|eve|3|");
    rig.answer();
    EXPECT_EQ(said(rig), "$|z|0|7? $s3|1 $w3|eve $|q|3|3? $u3|7|0");
    EXPECT_TRUE(game.seats().IsReadyPlayers());

    TableRig joiner;
    auto& joined = joiner.join<Board>();
    joiner.feed("$|w|4?|");
    EXPECT_EQ(joined.score, 4);
    EXPECT_TRUE(joined.seats().init_components);
}

TEST(Joining, SilenceRefusesUnlessTheHostIsAGuestOrThePlayerComesBack) {
    const auto answerToSilence = [](const QString& host, const QString& asker) {
        TableRig rig({.user = host});
        hostOf<Four>(rig, {"bob"});
        // Bob leaves first, so his later request is a return, while eve's comes from a stranger.
        rig.feed("$|g|bob|");
        rig.answer();
        rig.feed("$|p|" + asker + "|2|");
        rig.advance(20s);
        return rig.takeSent().value(0);
    };
    EXPECT_EQ(answerToSilence("ann", "eve"), "$s2|0");
    EXPECT_EQ(answerToSilence("ann", "bob"), "$s2|1");
    EXPECT_EQ(answerToSilence("FBuser7", "eve"), "$s2|1");
}

TEST(Joining, ASecondRefusalInARowOffersToIgnoreTheUser) {
    TableRig rig;
    hostOf<Four>(rig, {});
    // Eve's refusal breaks bob's row, so bob's second refusal brings no offer and his third does.
    for (const QString user : {"bob", "eve", "bob", "bob"}) {
        EXPECT_EQ(rig.topWindow(), "");
        rig.feed("$|p|" + user + "|2|");
        rig.answer(Answer::No);
    }
    EXPECT_EQ(rig.boxText(), "Do you want to add bob to your ignore list?");
    rig.answer();
    rig.takeSent();

    rig.feed("$|p|bob|2|");
    EXPECT_EQ(said(rig), "$xbob");
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_THAT(rig.shell.chatLines, ElementsAre("user bob is in the Ignore List!"));
}

TEST(Joining, NobodyIsSeatedWhoHasLeft) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {});
    // Bob is gone before the host answers, so a yes promises nothing.
    rig.feed("$|p|bob|2|$|g|bob|");
    rig.answer();
    EXPECT_EQ(said(rig), "");

    rig.feed("$|p|eve|2|");
    rig.answer();
    rig.takeSent();
    // Here the user leaves after the promise, which must lapse before the deal.
    rig.feed("$|g|eve|");
    EXPECT_EQ(rig.boxText(), "eve has left the game");
    game.awaitNextDeal();
    EXPECT_EQ(said(rig), "");
    EXPECT_FALSE(game.seats().hasCompany(false));
}

TEST(Joining, ASeatThatIsHeldOrPromisedIsRefusedWithoutAQuestion) {
    TableRig rig;
    hostOf<Four>(rig, {"bob"});
    rig.feed("$|p|eve|3|");
    rig.answer();
    rig.takeSent();
    rig.feed("$|p|joe|2|$|p|joe|3|");
    EXPECT_EQ(said(rig), "$s2|0 $s3|0");
    EXPECT_EQ(rig.topWindow(), "");
}

}  // namespace
}  // namespace velmora::test
