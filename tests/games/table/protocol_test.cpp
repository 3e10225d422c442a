/*
 * Feeds tables the text messages of the server and compares what they send, in the roles of host,
 * joined player, watcher and offline player. The host is the source of names, deals and states,
 * and turns them to the numbering of each remote seat, while watchers get the host's own. Joiners
 * and watchers build their table from these messages. hostOf takes the opening messages away where
 * just the reaction matters.
 */
#include "support/trace_log.h"
#include "tiny_game.h"

namespace velmora::test {
namespace {

TEST(TableProtocol, EachSeatGetsTheTableInItsOwnNumberingAndWatchersInTheHosts) {
    TableRig rig;
    auto& game = rig.load<Four>({.online = true, .server = true});
    rig.feed("$|u|0|");
    EXPECT_EQ(said(rig), "$|z|0|7?");

    rig.startAsHost({"bob", "", "eve"});
    // Seat 3 is a computer and gets nothing. Bob in seat 2 sees the host as seat 4 ($b4), and eve
    // in seat 4 sees the host as seat 2 ($h2). Tokens keep their values but the list is turned:
    // bob's starts with his own 20 and 21, eve's with 40 and 41, and 99 stays last.
    EXPECT_EQ(said(rig),
              "$y $aComputer3 $aeve $aann $gann $gbob $gComputer3 $t1|bob|Computer3|eve $b4 $h2 $|*|a|1 "
              "$c20 $c21 $c30 $c31 $c40 $c41 $c10 $c11 $c99 $i40 $i41 $i10 $i11 $i20 $i21 $i30 $i31 $i99 "
              "$|j|10 $|j|11 $|j|20 $|j|21 $|j|30 $|j|31 $|j|40 $|j|41 $|j|99");
    EXPECT_EQ(rig.shell.ratingRequests.size(), 4);
    EXPECT_FALSE(game.seats().IsReadyPlayers());
}

TEST(TableProtocol, SmallerTablesRotateByTheirOwnSize) {
    TableRig three;
    three.host<Three>({"", "eve"});
    EXPECT_EQ(said(three), "$y $dann $dComputer2 $e2 $f30 $f31 $f10 $f11 $f20 $f21 $f99");

    TableRig two;
    two.host<Two>({""});
    EXPECT_EQ(said(two), "$y $b2 $c20 $c21 $c10 $c11 $c99");
}

TEST(TableProtocol, OnlySeatedClientsReportAndTheHostNeverSaysReady) {
    const auto reports = [](TableRig& rig, Four& game) {
        game.wire().reportMatchStart();
        // The second start is not repeated: one L stands for both calls.
        game.wire().reportMatchStart();
        game.wire().reportTotals({12, -3});
        game.wire().reportResult(1, {151, 40});
        game.wire().reportResult(3);
        game.awaitNextDeal();
        return said(rig);
    };
    TableRig player, host, watcher, offline;
    EXPECT_EQ(reports(player, player.join<Four>()), "$y L X12 : -3 $n1|151 : 40 $n3 R");
    EXPECT_EQ(reports(host, host.host<Four>({})), "$y L X12 : -3 $n1|151 : 40 $n3");
    EXPECT_EQ(reports(watcher, watcher.watch<Four>()), "");
    EXPECT_EQ(reports(offline, offline.offline<Four>()), "");
}

TEST(TableProtocol, AJoinerBuildsTheTableFromTheNamesHoweverTheyAreCut) {
    // Names run from the seat after the joiner's own, so Computer4, bob and eve fall to seats 2, 3
    // and 4. The name extra is one too many and has no effect, and the last message puts joe in
    // place of Computer4.
    const QString stream = "$|a|Computer4|$|a|bob|$|c|42|$|a|eve|$|a|extra|$|s|2|joe|";
    World world;
    for (qsizetype cut = 0; cut < stream.size(); ++cut) {
        TableRig rig({.world = &world});
        auto& game = rig.join<Four>();
        rig.feed(stream.first(cut));
        // Two of the three names are in, but the table shows neither until the third arrives.
        if (cut == stream.indexOf("$|c")) {
            EXPECT_EQ(game.seats().Name[Seat(2)], "Computer2");
            EXPECT_FALSE(game.seats().init_components);
        }
        rig.feed(stream.sliced(cut));
        EXPECT_THAT(std::span(game.seats().Name.values).first(4), ElementsAre("ann", "joe", "bob", "eve"));
        EXPECT_THAT(game.received, ElementsAre(42));
        EXPECT_EQ(game.decorations().tag(Seat(4)).text(), "eve");
    }
}

TEST(TableProtocol, ReadinessFollowsTheServer) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"bob", "", "eve"});
    const auto readyAfter = [&](const QString& text) {
        rig.feed(text);
        return game.seats().IsReadyPlayers();
    };
    EXPECT_FALSE(readyAfter("$|h|"));
    EXPECT_TRUE(readyAfter("$|o|7|"));
    EXPECT_TRUE(readyAfter("$|o|9|$|o|1|"));
    EXPECT_FALSE(readyAfter("$|o|2|"));
    EXPECT_TRUE(readyAfter("$|k|2|"));
    EXPECT_FALSE(readyAfter("$|k|5|"));
    // The o|2 that made the table wait during play leaves it ready between deals.
    game.dealStage = DealStage::AwaitingNext;
    EXPECT_TRUE(readyAfter("$|o|2|"));
}

TEST(TableProtocol, MessagesOfAnotherRoleAreConsumedWithoutEffect) {
    TableRig host;
    auto& hosted = hostOf<Board>(host, {"bob"});
    // The state 50 would be valid for a joiner, seat 1 is the host's own and seat 9 does not exist
    // here.
    host.feed("$|c|42|$|v|50?|$|w|50?|$|s|1|joe|$|s|9|joe|");
    EXPECT_THAT(hosted.received, IsEmpty());
    EXPECT_EQ(hosted.score, 7);
    EXPECT_EQ(hosted.seats().Name[kOwnSeat], "ann");

    TableRig player;
    auto& joined = player.join<Four>();
    player.takeSent();
    player.feed("$|a|Computer3|$|a|bob|$|a|eve|$|u|0|$|p|joe|2|$|v|50?|");
    EXPECT_EQ(said(player), "");
    EXPECT_EQ(player.topWindow(), "");
    EXPECT_EQ(joined.score, 7);

    player.feed("$|z|$|l|1|");
    EXPECT_THAT(player.shell.serverLog, ElementsAre("Izpusnato e saobshtenie!tiny : z"));
    EXPECT_TRUE(joined.seats().computerPlays(Seat(2)));
    EXPECT_THAT(joined.events, ElementsAre("host"));
}

TEST(TableProtocol, WatchersWaitUntilTheGameHasSettled) {
    TableRig rig;
    auto& game = hostOf<Two>(rig, {"bob"});
    game.busy = true;
    rig.feed("$|i|3|$|i|12|");
    rig.advance(3s);
    EXPECT_EQ(said(rig), "");

    game.busy = false;
    // The state is written when it is sent, so the watchers get 8 and not the 7 of the time they
    // asked.
    game.score = 8;
    rig.advance(3s);
    EXPECT_EQ(said(rig), "$|o|3|8? $|o|12|8?");
}

TEST(TableProtocol, AWatcherStartsOnlyFromASoundState) {
    TraceLog log;
    TableRig rig;
    auto& game = rig.watch<Four>();
    // readWatchState takes 0 to 100, so 101 fails on range and x on form, with one error each.
    rig.feed("$|v|101?|$|v|x?|");
    EXPECT_FALSE(game.seats().init_components);
    EXPECT_EQ(log.errors.size(), 2);

    rig.feed("$|v|50?|");
    EXPECT_TRUE(game.seats().init_components);
    EXPECT_EQ(game.score, 50);
    EXPECT_EQ(rig.shell.ratingRequests.size(), 4);
}

TEST(TableProtocol, TheHostsComputerTakesOverFromALeaver) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"", "bob"});
    rig.shell.seatWindowOpen = true;
    // With the seat window open, a leaver is just taken off it; the table keeps bob, so the same
    // message works again below.
    rig.feed("$|g|bob|");
    EXPECT_THAT(rig.shell.droppedFromSeatWindow, ElementsAre("bob"));
    rig.shell.seatWindowOpen = false;
    rig.feed("$|g|stranger|");
    EXPECT_EQ(rig.topWindow(), "");

    rig.feed("*|C|bob|$|g|bob|");
    EXPECT_EQ(rig.boxText(), "bob has left the game");
    EXPECT_EQ(game.decorations().tag(Seat(3)).text(), "Computer3");
    EXPECT_TRUE(game.seats().computerPlays(Seat(3)));
    EXPECT_TRUE(game.seats().IsReadyPlayers());
    EXPECT_EQ(game.countdown().pause_player(), "");
    EXPECT_EQ(game.countdown().online_timer(), 25);
}

TEST(TableProtocol, ARefusedJoinerAndAClosedBoardLeave) {
    TableRig rig;
    rig.join<Four>();
    rig.feed("$|q|1|");
    EXPECT_EQ(rig.boxText(), "Please wait for the next deal");
    rig.answer();
    rig.feed("$|q|0|");
    // A refusal does not end the game at once: that happens after 20 seconds without an answer.
    EXPECT_EQ(rig.shell.ended, "");
    rig.advance(20s);
    EXPECT_EQ(rig.shell.ended, "GoToLobby");

    TableRig board;
    board.join<Board>();
    board.feed("$|t|");
    EXPECT_EQ(board.shell.ended, "unloadGame");
}

TEST(StateText, ReadsWhatWasWrittenAndSpoilsOnAnyBadValue) {
    StateWriter writer;
    writer.put(QString("a?b|c"), -4, true, Seat(3), std::optional<Seat>(), QPointF(10.9, -2.9));
    // The marks ? and | structure the text, so put strips them from a name: a?b|c becomes abc. No
    // seat is written as 0, and a point loses its fractions toward zero.
    EXPECT_EQ(writer.text(), "abc?-4?1?3?0?10?-2?");

    StateReader reader(writer.text());
    EXPECT_EQ(reader.name(), "abc");
    EXPECT_EQ(reader.number(-8, 8), -4);
    EXPECT_TRUE(reader.flag());
    EXPECT_EQ(reader.seat(4), Seat(3));
    EXPECT_EQ(reader.seatOrNone(4), std::nullopt);
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.point(), QPointF(10, -2));
    EXPECT_TRUE(reader.atEnd());
    // Past the end number() gives 0 and leaves the reader sound, while seat() below spoils on an
    // empty text.
    EXPECT_EQ(reader.number(), 0);
    EXPECT_TRUE(reader.ok());

    for (const char* text : {"5?", "0?", "", "2x?", "99999999999?"}) {
        StateReader bad(text);
        // A spoiled read still returns a seat, so the value alone does not show the failure; ok()
        // does.
        EXPECT_EQ(bad.seat(4), kOwnSeat);
        EXPECT_FALSE(bad.ok()) << text;
    }
}

}  // namespace
}  // namespace velmora::test
