/*
 * Tests a deal from the auction to the last trick, and the snapshots by which a watcher joins it.
 * Most tests start from the fixed hands of freshDeal, which inPlay takes through a contract of
 * seat 1 and some played cards, so seat 2 leads. The random test sends the same moves to a host
 * and to a watcher made from its snapshot, and both must end alike. The last tests cover a
 * declarer the watcher could not know and snapshots that contradict themselves.
 */
#include <functional>

#include <gtest/gtest.h>

#include "games/bridge/rules/deal_snapshot.h"

namespace velmora::bridge {
namespace {

Card card(std::string_view text) {
    return parseCard(text).value();
}

void call(Deal& deal, std::string_view calls) {
    for (Call call : parseCalls(calls)) deal.applyCall(call);
}

// Seat 2 has no clubs and seat 4 no spades, so both can ruff or discard early.
Deal freshDeal() {
    const Hands hands{{parseHand("AKQ2.AKQ.432.432"), parseHand("JT98.JT98.AKQJT."), parseHand("76543.765.98.AKQ"),
                       parseHand(".432.765.JT98765")}};
    return {hands, Seat(1)};
}

/// Seat 1 declares; `cards` have been played.
Deal inPlay(std::string_view contract, std::string_view cards) {
    Deal deal = freshDeal();
    call(deal, contract);
    call(deal, "P P P");
    deal.startPlay();
    for (Card played : parseCards(cards)) {
        // Collecting before each card, and not after it, leaves the last full trick on the table
        // for the tests to look at.
        deal.Viziatka();
        EXPECT_TRUE(deal.playCard(played)) << played;
    }
    return deal;
}

TEST(BridgeDeal, TheHighestTrumpOrTheHighestOfTheLedSuitTakesTheTrick) {
    const struct {
        const char *contract, *cards;
        int taker;
    } rows[] = {
        {"1NT", "8H 5H 2H QH", 1},
        {"1NT", "JS 3S JC 2S", 2},
        {"1C", "JS 3S 5C AS", 4},
        {"1S", "8S 3S JC 2S", 2},
        {"1D", "8H 5H 2H QH 2C TD AC JC", 2},
    };
    // In the third row seat 4 has no spades and ruffs with the 5 of clubs, which beats the ace. In
    // the last, seat 1 takes the hearts and leads a club, and seat 2 ruffs with the ten of
    // diamonds.
    for (const auto& row : rows) {
        const Deal deal = inPlay(row.contract, row.cards);
        EXPECT_EQ(deal.KoiENaRed().number(), row.taker) << row.cards;
        EXPECT_EQ(deal.hand1().back(), sideOf(Seat(row.taker))) << row.cards;
    }
}

TEST(BridgeDeal, RefusesARevokeACardOutOfTurnAndAFifthCard) {
    const struct {
        const char *played, *tried;
    } rows[] = {{"", "JC"}, {"8H", "AC"}, {"8H", "2H"}, {"8H 5H 2H QH", "AH"}};
    // The jack and the 2 belong to seat 4, which is not on turn. The ace of clubs would be a
    // revoke by the dummy. The ace of hearts is held by the taker, but the full trick has not been
    // collected.
    for (const auto& row : rows) {
        Deal deal = inPlay("1S", row.played);
        EXPECT_FALSE(deal.playCard(card(row.tried))) << row.tried;
        // A refused card must leave the deal exactly as it was.
        EXPECT_EQ(deal, inPlay("1S", row.played));
    }
}

TEST(BridgeDeal, TheDeclarerPlaysTheDummysCards) {
    const Deal deal = inPlay("1S", "8H");
    EXPECT_TRUE(deal.ProverkaCursor(Seat(1), card("5H")));
    EXPECT_FALSE(deal.ProverkaCursor(Seat(3), card("5H")));
    // The ace of hearts is the declarer's own card, and it is the dummy's turn.
    EXPECT_FALSE(deal.ProverkaCursor(Seat(1), card("AH")));
    EXPECT_EQ(deal.forcedCard(), std::nullopt);
    // The dummy had the 9 and 8 of diamonds, so with the 8 gone only the 9 can follow the king.
    EXPECT_EQ(inPlay("1S", "AD 8D 5D 2D KD").forcedCard(), card("9D"));
}

TEST(BridgeDeal, TrumpsChangeTheirCodeButNotTheirPlace) {
    const DealSnapshot snapshot = snapshotOf(inPlay("1C", ""), Phase::OpeningLead);
    // Clubs are trumps and take the code 5 in place of 1, yet they still come before the diamonds.
    EXPECT_EQ(std::vector(snapshot.k.begin(), snapshot.k.begin() + 4), (std::vector{502, 503, 504, 202}));
    EXPECT_EQ(cardFromCode(514, Suit::Hearts), card("AH"));
    // With hearts trumps the ace of hearts is 514, so its plain code 314 is refused like the
    // impossible ones.
    for (int code : {314, 0, 101, 115, 614, -102}) EXPECT_EQ(cardFromCode(code, Suit::Hearts), std::nullopt) << code;
    EXPECT_EQ(cardFromCode(514), std::nullopt);
    EXPECT_EQ(slotCodes(freshDeal().hands(), Seat(4)).front(), 105);
}

TEST(BridgeDeal, AWatcherWhoArrivesAtAnyMomentSeesTheSameResult) {
    Random random(7);
    for (int round = 0; round < 300; ++round) {
        Deal host(RandCards(random), random.RandKoiZapochva(kPlayers));
        host.SortCards();
        ASSERT_TRUE(std::ranges::is_sorted(host.cardsOf(Seat(4))));
        std::optional<Deal> watcher;
        // Even rounds bring the watcher within the first eight steps, odd ones anywhere up to step
        // 75.
        int arrival = random.RandNumber(round % 2 == 0 ? 8 : 75);
        const auto step = [&](Phase phase, const std::function<void(Deal&)>& move) {
            // The snapshot is taken before the move, which the new watcher then makes along with
            // the host. The count reaches zero only once, so there is one arrival.
            if (--arrival == 0) {
                watcher = dealFrom(snapshotOf(host, phase));
                ASSERT_TRUE(watcher) << round;
                EXPECT_EQ(snapshotOf(*watcher, phase), snapshotOf(host, phase));
            }
            move(host);
            if (watcher) move(*watcher);
        };
        while (!host.auction().over()) {
            // One wish in six is a double or redouble, the others are numbers from 1 to 50. They
            // need not be legal, since such calls become passes on both sides alike.
            const Call wish =
                callFromEntry(random.RandNumber(6) == 1 ? 100 * random.RandNumber(2) : random.RandNumber(50));
            step(Phase::Auction, [&](Deal& deal) { deal.applyCall(wish); });
        }
        step(Phase::Auction, &Deal::startPlay);
        while (!host.finished()) {
            const auto legal = host.legalCards();
            const Card chosen = legal.at(random.RandNumber(static_cast<int>(legal.size())) - 1);
            step(Phase::Play, [&](Deal& deal) { ASSERT_TRUE(deal.playCard(chosen)) << round; });
            // Collecting is a step of its own, so a watcher can also arrive while a full trick
            // lies on the table.
            if (host.trick().complete()) step(Phase::Play, &Deal::Viziatka);
        }
        // A deal may end before the drawn step comes; the watcher then starts from the finished
        // deal.
        if (!watcher) watcher = dealFrom(snapshotOf(host, Phase::ShowingResult));
        ASSERT_TRUE(watcher && watcher->finished()) << round;
        EXPECT_EQ(watcher->result().contract, host.result().contract) << round;
        EXPECT_EQ(watcher->hand1(), host.hand1()) << round;
    }
}

TEST(BridgeDeal, TheOpeningLeadTellsALateWatcherWhoDeclares) {
    Deal host = freshDeal();
    call(host, "1S 2D");
    Deal watcher = dealFrom(snapshotOf(host, Phase::Auction)).value();
    call(watcher, "2S P P P");
    watcher.startPlay();
    // The watcher itself has only been given the 2S of seat 3, which would have seat 4 lead. The
    // ace of diamonds is held by seat 2, so its lead shows that seat 1 declares.
    EXPECT_EQ(watcher.playCard(card("AD")).value().seat, Seat(2));
    EXPECT_EQ(watcher.contract().WhoPlay, Seat(1));
}

TEST(BridgeDeal, AnImpossibleSnapshotIsRefused) {
    using S = DealSnapshot;
    const std::function<void(S&)> faults[] = {
        [](S& s) { s.Faza = 11; },       [](S& s) { s.Faza = 8; },        [](S& s) { s.level = 8; },
        [](S& s) { s.Mor = 0; },         [](S& s) { s.kojkazal = 5; },    [](S& s) { s.AnonBr = -1; },
        [](S& s) { s.BrPas = 2; },       [](S& s) { s.hand1 = {3}; },     [](S& s) { s.hand1 = {1, 1}; },
        [](S& s) { s.k[0] = s.k[1]; },   [](S& s) { s.k[0] = 114; },      [](S& s) { s.trickOrder[0] = 7; },
        [](S& s) { s.Ppuska[2] = 114; }, [](S& s) { s.KoiZapochva = 0; }, [](S& s) { s.NachalniKarti[0] = 414; },
    };
    // One trick is collected and the ace of spades lies on the table, so two takers in hand1 are
    // one too many.
    const S sound = snapshotOf(inPlay("1S", "8H 5H 2H QH AS"), Phase::Play);
    // The unchanged snapshot must be accepted, or the refusals below would prove nothing about the
    // single faults.
    ASSERT_TRUE(dealFrom(sound));
    for (const auto& fault : faults) {
        S snapshot = sound;
        fault(snapshot);
        EXPECT_FALSE(dealFrom(snapshot)) << &fault - faults;
    }
}

}  // namespace
}  // namespace velmora::bridge
