/*
 * Runs online tables in one process by feeding a client the messages of the server and comparing
 * what it sends in return. A test puts its client in a role as host, seated player or watcher,
 * sets up a known position, and then drives it with feed, drag, answer and advance. takeSent hands
 * over the messages sent since the last call, so the places where it is called decide what the
 * next expectation sees. Where two clients meet, the test itself carries the text from one to the
 * other. In slot numbers, 0 to 16 are the upper row and 100 onwards the lower.
 */
#include <gmock/gmock.h>

#include "games/okey/fixtures/positions.h"
#include "games/okey/player/okey_player.h"
#include "games/okey/rules/dealing.h"
#include "games/okey/view/layout.h"
#include "games/okey/view/pictures.h"
#include "support/printers.h"
#include "support/table/table_rig.h"
#include "support/trace_log.h"

namespace velmora::okey {
namespace {

using namespace testing;
using namespace velmora::test;
using test::dealOf;
using test::tile;

// With the indicator 413, the okey is 401.
constexpr std::string_view kToDraw = "101 103 105 107 109 111 202 204 206 208 210 303 305 307";
constexpr std::string_view kToDiscard = "101 103 105 107 109 111 202 204 206 208 210 303 305 307 309";
// Fourteen tiles in sets and runs, where 312 313 301 is a run that goes on from the 13 to the 1.
// The fifteenth tile, 110 in lower(5), is left to close with.
constexpr std::string_view kComplete = "101 102 103 104 _ 207 307 407 _ 312 313 301 / 205 206 207 208 _ 110";
constexpr ScoreRow kFullPoints{{20, 20, 20, 20}};

Deal freshDeal(Seat starter) {
    Random random(3);
    return Razdavane(random, starter);
}

// Names the seat that begins and then sends one message for each tile, in the order of dealStream.
// Seated players and watchers are both fed this same text.
QString dealMessages(const Deal& deal) {
    QString text = QString("$|b|%1|").arg(deal.KoiENaRed().number());
    for (const int code : dealStream(deal, kOwnSeat)) text += QString("$|c|%1|").arg(code);
    return text;
}

// The names must already end in a question mark, because the items are joined on without a
// separator of their own.
QString stateText(const QString& names, const std::vector<int>& items) {
    return names + joinScores(items, "?") + "?|";
}

/// What follows `head` in the messages that begin with it.
QStringList after(const QStringList& sent, const QString& head) {
    QStringList found;
    for (const QString& message : sent) {
        if (message.startsWith(head)) found << message.mid(head.size());
    }
    return found;
}

// One client at a table. `game` is null until one of the methods below, or the test itself, sets
// it, and the accessors may not be used before that; deal() also needs a deal on the table.
struct Client : TableRig {
    const DealState& now() const { return game->state(); }
    const Deal& deal() const { return now().deal.value(); }
    auto points() const { return game->match().Points().values; }

    void hostWith(const QStringList& others) { game = &host<OKEY>(others); }

    void sitDown() {
        game = &join<OKEY>();
        feed("$|a|Computer3|$|a|eve|$|a|bob|");
    }
    void takeOver(const Snapshot& table) {
        game = &join<OKEY>();
        feed("$|w|" + stateText("Computer3?eve?bob?", joinItems(table, kOwnSeat)));
        // Drops what the client sent on joining, so that a test sees only what follows.
        takeSent();
    }
    void takeOver(const test::Setting& deal, ScoreRow points = kFullPoints) {
        takeOver({Phase::Playing, dealOf(deal), points});
    }
    void lookOn(const Snapshot& table) {
        game = &watch<OKEY>();
        feed("$|v|" + stateText("bob?Computer2?eve?joe?", watchItems(table)));
    }

    void drag(QPointF from, QPointF to) {
        press(centreOfTile(from));
        hover(centreOfTile(to));
        release(centreOfTile(to));
        advance(250ms);
    }

    OKEY* game = nullptr;
};

class OkeyOnline : public Test, public Client {
protected:
    // Runs after the body of each test, so a test that provokes errors must empty log.errors
    // itself, as those with std::exchange do.
    ~OkeyOnline() override { EXPECT_THAT(log.errors, IsEmpty()); }

    TraceLog log;
};

// The host

TEST_F(OkeyOnline, TheHostTellsEachPlayerTheDealInHisOwnNumbering) {
    hostWith({"", "eve", ""});
    const QStringList sent = takeSent();
    EXPECT_EQ(sent.first(), "$y");
    EXPECT_THAT(after(sent, "$d"), ElementsAre("Computer4", "ann", "Computer2"));
    // One $y, three names, one starter, and a message for each tile.
    EXPECT_EQ(sent.size(), 1 + 3 + 1 + kTileCount);
    EXPECT_EQ(game->countdown().online_timer(), 15);

    Client eve;
    eve.sitDown();
    // One tile message too many is fed at the end. The comparisons below show that it does not
    // disturb the finished deal.
    eve.feed("$|b|" + after(sent, "$e").at(0) + "|$|c|" + after(sent, "$f").join("|$|c|") + "|$|c|101|");
    EXPECT_EQ(eve.deal().KoiENaRed(), deal().KoiENaRed().seenFrom(Seat(3), kPlayers));
    // The two players sit opposite each other, so the host's own rack lies at Seat(3) in eve's
    // numbering.
    EXPECT_EQ(eve.deal().rackOf(Seat(3)), deal().rackOf(kOwnSeat));
    EXPECT_EQ(eve.deal().position().Talon2, deal().position().Talon2);
    EXPECT_EQ(eve.game->countdown().online_timer(), 60);
    EXPECT_THAT(eve.takeSent(), ElementsAre("$y"));
    EXPECT_EQ(eve.shell.advertisementChecks, 1);
}

TEST_F(OkeyOnline, TheHostPlaysComputersOneStepATickAndWaitsForPeople) {
    hostWith({"", "eve", ""});
    arrangeTiles(*game, dealOf({.indicator = 413, .seat = Seat(2), .rack = kToDraw, .discards = 3}));
    takeSent();
    advance(1s);
    // The 0 stands for the stack, where 10 would be the pile, and 14 is the first free slot behind
    // the fourteen tiles of kToDraw.
    EXPECT_THAT(takeSent(), ElementsAre("$l0|14"));
    advance(1s);
    EXPECT_EQ(after(takeSent(), "$k").size(), 1);
    EXPECT_GE(game->countdown().online_timer(), 59);

    advance(10s);
    feed("$|d|10|100|");
    EXPECT_EQ(game->countdown().online_timer(), 45);
    feed("$|m|100|101|3|$|f|101|");
    EXPECT_EQ(deal().KoiENaRed(), Seat(4));
    // The moves that eve reported are not sent out again. Seat(4) has not moved either, because no
    // time has passed since her discard.
    EXPECT_THAT(takeSent(), IsEmpty());
}

TEST_F(OkeyOnline, AComputersFinishIsLaidOutAloudAndTheNextDealWaitsForEveryone) {
    hostWith({"", "eve", ""});
    arrangeTiles(*game, dealOf({.indicator = 413, .seat = Seat(2), .rack = kComplete, .discards = 9}));
    takeSent();
    advance(5s);
    const QStringList sent = takeSent();
    EXPECT_GE(after(sent, "$m").size(), 14);
    EXPECT_EQ(after(sent, "$o").size(), 1);
    EXPECT_EQ(sent.last(), "L");
    EXPECT_TRUE(boxText().startsWith("Computer2 "));

    answer();
    advance(5s);
    // The finish cost the others 2 points each. Five seconds have passed and there is still no new
    // deal, because eve's $i has not come yet.
    EXPECT_THAT(takeSent(), ElementsAre("X18 : 20 : 18 : 18"));
    feed("$|i|");
    ASSERT_TRUE(advanceUntil([&] { return now().Faza == Phase::Playing; }, 2s));
    EXPECT_THAT(after(takeSent(), "$e"), ElementsAre("1"));
}

TEST_F(OkeyOnline, ALoneHostReportsOnlyWhatScoresAndHasAllTheTimeHeWants) {
    hostWith({});
    arrangeTiles(*game, dealOf({.indicator = 413, .rack = kComplete, .discards = 9}));
    advance(5min);
    drag(BoardRect(lower(5)), BoardRect(lower(9)));
    drag(BoardRect(lower(9)), OKEYPlace);
    // The rack move from lower(5) to lower(9) is not reported, but the finish names the slot to
    // which it led, 109.
    EXPECT_THAT(takeSent(), ElementsAre("$y", "$o109|1", "L"));
}

TEST_F(OkeyOnline, AUserTakesOverAComputersSeatInMidDealAndAWatcherSeesTheSameTable) {
    hostWith({});
    arrangeTiles(*game, dealOf({.indicator = 413, .rack = kToDraw, .pile = "112 113", .discards = 9}));
    feed("$|p|eve|3|");
    answer();
    feed("$|u|7|");
    const QStringList sent = takeSent();
    EXPECT_THAT(sent, IsSupersetOf({"$w3|eve", "$t3|Computer4|ann|Computer2"}));
    EXPECT_EQ(after(sent, "$|q|3|").at(0).count(u'?'), 211 + 2);
    // A watcher is told four names and a joining player three, which makes one question mark more
    // here.
    EXPECT_EQ(after(sent, "$|z|7|").at(0).count(u'?'), 212 + 2);

    Client eve;
    eve.game = &eve.join<OKEY>();
    eve.feed("$|w|" + after(sent, "$|q|3|").at(0) + '|');
    EXPECT_EQ(eve.deal().position(), seenFrom(deal().position(), Seat(3)));
    EXPECT_THAT(std::span(eve.game->seats().Name.values).subspan(1, 3), ElementsAre("Computer2", "ann", "Computer4"));

    Client watcher;
    watcher.game = &watcher.watch<OKEY>();
    watcher.feed("$|v|" + after(sent, "$|z|7|").at(0) + '|');
    // Unlike eve's position, the watcher's needs no seenFrom: he looks from the host's own seat.
    EXPECT_EQ(watcher.deal().position(), deal().position());
}

TEST_F(OkeyOnline, AWatcherWhoComesBeforeTheStartSeesNoTilesUntilTheDeal) {
    Client owner;
    // This server has no deal yet, so the state it sends to the watcher holds names but no tiles.
    owner.load<OKEY>({.online = true, .server = true});
    owner.feed("$|u|0|");
    game = &watch<OKEY>();
    feed("$|v|" + after(owner.takeSent(), "$|z|0|").at(0) + '|');
    EXPECT_EQ(game->seats().Name[kOwnSeat], "bob");
    EXPECT_EQ(game->picture().tiles().pictureAt(OKEYPlace), "");

    feed(dealMessages(freshDeal(Seat(2))));
    EXPECT_NE(game->picture().tiles().pictureAt(OKEYPlace), "");
}

// A seated player

TEST_F(OkeyOnline, APlayerReportsHisOwnMovesButNoRackMoveAfterTheDeal) {
    sitDown();
    feed(dealMessages(freshDeal(kOwnSeat)));
    // Puts a known position in place of the random deal. The expectation below shows that this
    // sends nothing.
    arrangeTiles(*game, dealOf({.indicator = 413, .rack = kToDraw, .pile = "112", .discards = 9}));
    drag(Talon1Re(Seat(4)), BoardRect(lower(3)));
    drag(BoardRect(upper(0)), BoardRect(lower(0)));
    drag(BoardRect(lower(0)), Talon1Re(kOwnSeat));
    EXPECT_THAT(takeSent(), ElementsAre("$y", "$l10|103", "L", "$m0|100|1", "$k100"));

    // Seat(2) draws from the stack into slot 14 and finishes with that tile by way 2, pairs. That
    // costs the others 8, so 20 becomes 12.
    feed("$|d|0|14|$|n|14|2|");
    answer();
    drag(BoardRect(upper(1)), BoardRect(lower(1)));
    EXPECT_TRUE(deal().rackOf(kOwnSeat).holds(lower(1)));
    EXPECT_THAT(takeSent(), ElementsAre("X12 : 20 : 12 : 12", "R"));
}

TEST_F(OkeyOnline, TheHandLaidOpenStaysAsItWasShownWhileItsPlayerSortsHisTiles) {
    takeOver({.indicator = 413, .rack = kComplete, .discards = 9});
    drag(BoardRect(lower(5)), OKEYPlace);
    answer();
    ASSERT_EQ(now().Faza, Phase::AwaitingDeal);

    drag(BoardRect(upper(0)), BoardRect(lower(16)));
    EXPECT_TRUE(deal().rackOf(kOwnSeat).holds(lower(16)));
    const TileLayer& tiles = game->picture().tiles();
    // The rack has already lost 101 from upper(0), so the open hand cannot be drawn from the live
    // rack.
    EXPECT_EQ(tiles.pictureAt(BoardRect(upper(0), kFinishTable)), picture::face(tile(101)));
    EXPECT_EQ(tiles.pictureAt(BoardRect(lower(16), kFinishTable)), "");
    EXPECT_EQ(tiles.pictureAt(kFinishPlace), picture::face(tile(110)));
}

TEST_F(OkeyOnline, MovesThatCannotBeAreDropped) {
    takeOver({.indicator = 413, .seat = Seat(2), .rack = kToDraw, .discards = 9});
    const Deal before = deal();
    // Among these are an unknown source (11 and 5), a slot past the end of the row (17), a draw
    // into a filled slot (3), a discard before the draw, a move onto a filled slot, moves in the
    // name of the user (1) and of a seat that does not exist (5), and a table state that breaks
    // off too early.
    for (const char* wrong :
         {"$|d|11|14|", "$|d|0|17|", "$|d|5|14|", "$|d|10|14|", "$|d|0|3|", "$|f|0|", "$|e|0|", "$|n|0|1|", "$|n|0|4|",
          "$|m|0|1|2|", "$|m|0|100|1|", "$|m|0|100|5|", "$|w|a?b?c?1?9?|"}) {
        feed(wrong);
        EXPECT_EQ(deal(), before) << wrong;
    }
    // Seat(2), Seat(3) and Seat(4) each draw and discard. The seventh message would draw for the
    // user, whose turn it now is, and is dropped.
    feed("$|d|0|14|$|f|14|$|d|10|14|$|f|14|$|d|10|14|$|f|14|$|d|10|14|");
    EXPECT_TRUE(deal().HaveToGet(kOwnSeat)) << "nobody else moves for the user";
    EXPECT_THAT(points(), Each(20));
    EXPECT_FALSE(std::exchange(log.errors, {}).isEmpty());
}

TEST_F(OkeyOnline, AShowCountsOnceAndTheServerMayPutThePointsRight) {
    takeOver({.indicator = 103, .seat = Seat(3), .rack = kToDraw, .discards = 2}, {{2, 20, 20, 3}});
    feed("$|e|1|$|e|1|");
    EXPECT_THAT(boxText().toStdString(), HasSubstr("eve"));
    // The user stands at 2 and is spared, eve made the show and keeps her 20, and the other two
    // lose a point each. The second show is refused and leaves one logged error.
    EXPECT_THAT(takeSent(), ElementsAre("X2 : 19 : 20 : 2"));
    EXPECT_EQ(std::exchange(log.errors, {}).size(), 1);

    feed("$|r|5|6|7|8|");
    EXPECT_THAT(points(), ElementsAre(5, 6, 7, 8));
    // The points from the server replace the current ones without adding a history row.
    EXPECT_EQ(game->match().rez().size(), 1);
}

TEST_F(OkeyOnline, EachTimeoutMakesOneStepAndTheThirdEndsTheStay) {
    takeOver({.indicator = 413, .rack = kToDraw, .pile = "112", .discards = 9});
    advance(16s);
    EXPECT_THAT(takeSent(), ElementsAre("$l0|14"));
    advance(46s);
    EXPECT_THAT(takeSent(), ElementsAre("$k0"));
    // The other three seats play their turns, which brings the turn back to the user. His first
    // two timeouts drew and discarded for him; the third ends the game instead of making a move.
    feed("$|d|10|14|$|f|14|$|d|10|14|$|f|14|$|d|10|14|$|f|14|");
    advance(46s);
    EXPECT_EQ(shell.ended, "AutoSitOut");
    EXPECT_THAT(takeSent(), IsEmpty());
}

TEST_F(OkeyOnline, APauseGivesThreeMinutesAndATileStillHeldThenFallsWhereItIs) {
    takeOver({.indicator = 413, .rack = kToDiscard, .discards = 9});
    click(pauseLayout().pause_rect.center());
    press(centreOfTile(BoardRect(upper(4))));
    EXPECT_EQ(hover(centreOfTile(Talon1Re(kOwnSeat))), Cursor::Grab);
    // 178 seconds end just before the three minutes are over, and the next 4 pass them. The held
    // tile is over the user's own pile at that moment, so it is discarded from its slot, 4.
    advance(178s);
    EXPECT_THAT(takeSent(), ElementsAre("*Aann"));
    advance(4s);
    EXPECT_THAT(takeSent(), ElementsAre("$k4"));

    feed("*|C|eve|");
    EXPECT_TRUE(game->pauseBox().box().text().endsWith("eve"));
    // The first move of eve after her pause takes the text about it away.
    feed("$|m|0|100|3|");
    EXPECT_EQ(game->pauseBox().box().text(), "");
}

TEST_F(OkeyOnline, WhoJoinsAfterTheLastStackSeesTheDealEndAndMayNotTakeTheLastDiscard) {
    takeOver({.indicator = 413, .rack = kToDraw, .pile = "112", .discards = 50, .stacksEmpty = true});
    // The pile still shows 112, but no draw is sent for this drag. The deal ends instead and takes
    // one point from each seat.
    drag(Talon1Re(Seat(4)), BoardRect(lower(0)));
    advance(1s);
    answer();
    EXPECT_THAT(takeSent(), ElementsAre("X19 : 19 : 19 : 19", "R"));
}

TEST_F(OkeyOnline, AMatchEndsWithItsResultAndTheQuestionOfAnother) {
    takeOver({.indicator = 413, .seat = Seat(3), .rack = kComplete, .discards = 9}, {{17, 2, 15, 9}});
    // The tile in lower(5) closes sets and runs at a cost of 2, so 17, 2, 15, 9 becomes 15, 0, 15,
    // 7. One seat is at 0, and ann and eve share the lead.
    feed("$|n|105|1|");
    answer();
    EXPECT_EQ(boxText(), "Game won by ann and eve");
    // The first of these answers closes the box with the winners. The second accepts another
    // match, which resets the points.
    answer();
    answer();
    EXPECT_THAT(takeSent(), ElementsAre("X15 : 0 : 15 : 7", "$n1|15 : 0 : 15 : 7", "X20 : 20 : 20 : 20", "R"));
    EXPECT_EQ(game->match(), Match());
    EXPECT_TRUE(profile.GetProfileString("OKEY").endsWith("15 : 0 : 15 : 7w;"));
}

TEST_F(OkeyOnline, BoxesAnsweredAfterTheNextDealLeaveThatDealAlone) {
    takeOver({.indicator = 413, .seat = Seat(3), .rack = kComplete, .discards = 9}, {{17, 2, 15, 9}});
    // The next deal arrives before any box is answered. The match that has just ended must give
    // way to a new one at 20 points, although its boxes are still open.
    feed("$|n|105|1|" + dealMessages(freshDeal(Seat(4))));
    EXPECT_THAT(points(), Each(20));
    feed("$|r|19|19|19|20|");
    for (int box = 0; box < 3; ++box) answer();

    EXPECT_EQ(now().Faza, Phase::Playing);
    EXPECT_THAT(points(), ElementsAre(19, 19, 19, 20));
    // The late answers still report the old result, but they must not start a match again: no R is
    // sent, and the points set by $r stay.
    EXPECT_THAT(takeSent(), AllOf(Contains("$n1|15 : 0 : 15 : 7"), Not(Contains("R"))));
}

// A change of host

TEST_F(OkeyOnline, TheHeirPlaysOnForTheSeatThatWasLeft) {
    takeOver({.indicator = 413,
              .seat = Seat(4),
              .rack = "1401 103 105 107 109 111 202 204 206 208 210 303 305 307",
              .discards = 9});
    feed("$|g|bob|$|k|2|$|k|6|$|k|4|$|l|1|");
    advance(2s);
    const QStringList sent = takeSent();
    // Exactly one draw and one discard: the seat that was left makes a whole turn within two
    // seconds.
    EXPECT_EQ(after(sent, "$l").size() + after(sent, "$k").size(), 2);
    // The okey of that seat stays face down in its slot, so another tile was discarded.
    EXPECT_EQ(deal().rackOf(Seat(4))[upper(0)], tile(1401));
    EXPECT_EQ(deal().KoiENaRed(), kOwnSeat);
}

// The old host accepted dora and was gone before she had the table's state, so the server asks the heir again.
TEST_F(OkeyOnline, TheHeirSeatsAUserWhomTheOldHostAcceptedWithoutAQuestion) {
    takeOver({.indicator = 413, .seat = Seat(3), .rack = kToDraw, .discards = 9});
    feed("$|s|2|dora|$|g|bob|$|k|2|$|k|6|$|k|4|$|l|1|$|p|dora|2|");
    answer();
    answer();
    const QStringList sent = takeSent();
    EXPECT_THAT(sent, Contains("$w2|dora"));
    // The state of the table is sent once, although dora was announced both before and after the
    // change of host.
    EXPECT_THAT(after(sent, "$|q|2|"), SizeIs(1));
    EXPECT_THAT(sent, Not(Contains("$s2|0")));
}

TEST_F(OkeyOnline, WhoJoinedAtTheEndOfAMatchDealsANewOneAsHost) {
    Deal ended = dealOf({.indicator = 413, .seat = Seat(3), .rack = kComplete, .discards = 9});
    ended.Finnished2(Seat(3), {lower(5), FinishWay::SetsAndRuns});
    // The snapshot holds a finished deal together with points that have already reached 0, so the
    // client joins between two matches.
    takeOver({Phase::Ended, ended, {{15, 0, 15, 7}}});
    EXPECT_NE(game->picture().tiles().pictureAt(kFinishPlace), "");

    feed("$|k|2|$|k|6|$|k|4|$|o|6|$|l|1|");
    // As host he deals without being asked. The points start at 20 again and not at those of the
    // snapshot.
    ASSERT_TRUE(advanceUntil([&] { return now().Faza == Phase::Playing; }, 2s));
    EXPECT_THAT(after(takeSent(), "$e"), ElementsAre("2"));
    EXPECT_THAT(points(), Each(20));
}

// A watcher

TEST_F(OkeyOnline, AWatcherScoresByHimselfSaysNothingAndStartsOverWithTheTable) {
    lookOn({Phase::Playing, dealOf({.indicator = 413, .rack = kComplete, .discards = 9}), {{9, 2, 15, 9}}});
    // A watcher's drag must not finish the hand, although the same drag would do so for a player.
    drag(BoardRect(lower(5)), OKEYPlace);
    EXPECT_EQ(now().Faza, Phase::Playing);

    // The watched seat, bob, finishes with this message. 9, 2, 15, 9 becomes 9, 0, 13, 7, which
    // leaves eve alone in front.
    feed("$|n|105|1|");
    EXPECT_TRUE(boxText().startsWith("bob "));
    answer();
    EXPECT_EQ(boxText(), "Game won by eve");
    answer();
    // No question about another match follows; the points are reset without one.
    EXPECT_EQ(topWindow(), "");
    EXPECT_EQ(game->match(), Match());
    EXPECT_THAT(takeSent(), IsEmpty());
    EXPECT_EQ(profile.GetProfileString("OKEY"), "");

    ctrlPress(game->decorations().tag(Seat(2)).box().center());
    EXPECT_EQ(shell.ended, "rejoinAsPlayer bob");
}

TEST_F(OkeyOnline, AWatcherWhomTheNextDealOvertakesStillCountsTheEmptyStacks) {
    lookOn({Phase::Playing, dealOf({.indicator = 413, .rack = kToDiscard, .discards = 50, .stacksEmpty = true}),
            kFullPoints});
    // The last discard and the next deal come in a single feed, so no time passes in which the
    // clock could end the old deal. Its point must be taken when the new tiles arrive.
    feed("$|f|0|" + dealMessages(freshDeal(Seat(3))));
    EXPECT_THAT(points(), Each(19));

    feed("$|t|");
    EXPECT_EQ(shell.ended, "unloadGame");
}

}  // namespace
}  // namespace velmora::okey
