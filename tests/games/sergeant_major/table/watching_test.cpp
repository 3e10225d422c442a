/*
 * Runs a playing client and a second client that watches it, and checks that the watcher's table
 * agrees with the player's. A watcher gets a snapshot of the state when it comes in and follows
 * the ordinary messages from there. The tests therefore choose the moment of the snapshot with
 * care: before or after a draw, in the middle of an exchange, or with messages still queued.
 */
#include "games/sergeant_major/table/blato_rig.h"
#include "games/sergeant_major/view/layout.h"
#include "support/trace_log.h"

namespace velmora::sergeant_major {
namespace {

using namespace testing;

class SergeantMajorWatching : public Test, public BlatoRig {
protected:
    // The fixture is itself the player's rig, so plain calls act on the player and those through
    // `watcher` on the second client.
    BlatoRig watcher{{.user = "wes"}};
};

TEST_F(SergeantMajorWatching, TheStateTellsTheTableAtEveryMomentOfTwoDeals) {
    host({"", ""}, 1);
    watcher.watch(*this);
    playUntil([&] {
        const QString state = watchState();
        // Counted before the state is fed, to show below that a state taken in the results phase
        // adds no row of its own.
        const auto rows = watcher.game->m_orez().orez().size();
        watcher.rig.feed("$|v|" + state + '|');
        EXPECT_EQ(watcher.deal().progress(), deal().publicProgress()) << state.toStdString();
        EXPECT_EQ(watcher.now().cardsOut, now().cardsOut);
        EXPECT_EQ(watcher.game->places().Move(), game->places().Move());
        // Each score row adds three separators to a fixed 190, so a state with two rows has 196.
        EXPECT_EQ(state.count('?'), 190 + 3 * watcher.game->m_orez().orez().size());
        EXPECT_LT(state.size(), 1000);
        if (now().Faza == Phase::Results) {
            EXPECT_EQ(watcher.game->m_orez().orez().size(), rows) << "the newest row is still to be sent";
        }
        return HasFailure() || watcher.game->m_orez().orez().size() == 2;
    });
    EXPECT_THAT(watcher.rig.takeSent(), IsEmpty());
}

TEST_F(SergeantMajorWatching, AWatcherWhoComesInTheExchangeSeesTheTalonAndFollowsTheNetSwaps) {
    host({"", ""}, 1);
    declare("Spade");
    awaitPhase(Phase::OwnExchange);
    // The ace of spades is taken from the talon for the first card of the hand, and the exchange
    // is left open while the watcher comes in.
    rig.click(talonPoint(3));
    rig.click(handPoint(0));
    watcher.watch(*this);
    EXPECT_EQ(watcher.facing(parseCard("AS").value()), Facing::Up);
    EXPECT_EQ(watcher.game->start_button().picture(), "");

    // The net swap is told again from the start, though the snapshot already showed the ace taken.
    // The watcher must end with the same hands, not swap twice.
    watcher.rig.feed("$|e|102|1014|$|e|-|-|");
    watcher.awaitPhase(Phase::Play);
    playUntil(Phase::Play);
    EXPECT_EQ(watcher.deal().progress(), deal().progress());
    EXPECT_EQ(watcher.facing(parseCard("2C").value()), Facing::Down);
}

TEST_F(SergeantMajorWatching, TheDrawIsMadeOnceWhetherTheStateIsTakenBeforeItOrAfter) {
    host({"", ""}, 1);
    // A taker at seat 2 or 3 is needed, because the computers then make the requests without the
    // user's help.
    playUntil([&] { return now().Faza == Phase::Declared && (deal().isTaker(Seat(2)) || deal().isTaker(Seat(3))); });
    rig.takeSent();
    playUntil([&] { return deal().requestsComplete(); });
    // The server keeps these, though there is nobody yet to hear them.
    const QStringList requests = rig.takeSent().filter("$i|1|");
    ASSERT_THAT(requests, SizeIs(Gt(1)));
    // Turns sent lines into the form in which they are received: `$i|1|2|3|1|1` would become
    // `$|m|2|3|1|1|`.
    const QString recap = requests.join('|').replace("$i|1|", "$|m|") + '|';

    ASSERT_EQ(deal().stage(), Stage::Draw);
    watcher.watch(*this);
    playUntil(Phase::Drawn);
    // This client's snapshot already contains the drawn cards, while the first watcher's was taken
    // before the draw. Both hear the same requests, and neither may end with other hands than the
    // player's.
    BlatoRig latecomer;
    latecomer.watch(*this);
    for (BlatoRig* client : {&watcher, &latecomer}) {
        client->rig.feed(recap);
        client->awaitPhase(Phase::OthersExchange);
        EXPECT_EQ(client->deal().hands(), deal().hands());
    }
}

TEST_F(SergeantMajorWatching, TheStateWaitsForADeclarationInTheQueueButNotForACard) {
    host({"bob", ""}, 2);
    rig.feed("$|d|1|$|e|-|-|$|f|1003|");
    // No state is given while bob's declaration is queued. It goes out once that is shown, though
    // his card is still waiting.
    EXPECT_EQ(watchState(), "");
    awaitPhase(Phase::Declared);
    EXPECT_THAT(rig.takeSent().filter("$|z|1|"), SizeIs(1));
}

TEST_F(SergeantMajorWatching, ARowOfZerosIsADealUnlessItStandsForTheFifteenth) {
    host({"", ""}, 1);
    watcher.watch(*this);
    for (int row = 0; row < 13; ++row) watcher.rig.feed("$|r|0|0|0|");
    // This fourteenth row leaves uneven scores, which would call for a draw if the match went on.
    watcher.rig.feed("$|r|2|-1|-1|");
    EXPECT_THAT(watcher.game->m_orez().orez(), SizeIs(14));

    // As the fifteenth row, the zeros close the match instead of counting as a deal.
    watcher.rig.feed("$|r|0|0|0|" + dealMessages(2) + "$|d|1|");
    EXPECT_THAT(watcher.game->m_orez().orez(), IsEmpty());
    // The new match's first deal has no draw to wait for.
    watcher.awaitPhase(Phase::OthersExchange);
}

TEST_F(SergeantMajorWatching, AtATournamentAWatcherSeesNoHand) {
    host({"", ""}, 1);
    watcher.rig.shell.tournament = true;
    watcher.watch(*this);
    watcher.rig.feed("$|d|5|$|e|-|-|$|f|102|");
    watcher.await([&] {
        // Checked at every step of the wait, so a hand shown even for a moment would fail.
        for (const Card card : watcher.deal().cardsOf(kOwnSeat)) EXPECT_EQ(watcher.facing(card), Facing::Down);
        return HasFailure() || !watcher.deal().trick().empty();
    });
    EXPECT_EQ(watcher.facing(parseCard("2C").value()), Facing::Up);
}

TEST_F(SergeantMajorWatching, NoSpoiltFieldOfAStateBreaksTheWatcher) {
    const test::TraceLog log;
    host({"", ""}, 1);
    playUntil([&] { return deal().hand() == 2 && game->places().Move(); });
    const QStringList fields = watchState().split('?');
    watcher.watch(*this);
    // From the phase to the first slot's point; the other slots are read alike.
    for (qsizetype index = 3; index < 35; ++index) {
        for (const QString value : {"-7", "0", "3", "56", "1014", "2147483647"}) {
            QStringList spoilt = fields;
            spoilt[index] = value;
            watcher.rig.feed("$|v|" + spoilt.join('?') + '|');
            watcher.rig.advance(50ms);
        }
    }
    // Without this the loop below would pass on an empty log and prove nothing.
    ASSERT_THAT(log.errors, Not(IsEmpty()));
    for (const QString& error : log.errors) ASSERT_THAT(error.toStdString(), HasSubstr("is not sound"));
}

}  // namespace
}  // namespace velmora::sergeant_major
