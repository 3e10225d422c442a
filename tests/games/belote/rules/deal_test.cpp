/*
 * Plays deals through their rules without a table, and turns them into snapshots and back. One
 * fixed deal shows what may be done at which moment, from the auction through the first trick to
 * the lead of the second. Random deals then check that a copy restored from a snapshot keeps in
 * step with its source, and damaged snapshots check that impossible positions are refused.
 */
#include "games/belote/rules/deal.h"

#include <algorithm>
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "games/belote/rules/deal_snapshot.h"

namespace velmora::belote {
namespace {

/// Seat 1 starts, and holds two runs of three and the belote of hearts.
Deal settledIn(Bid contract) {
    Deck deck;
    // The deck lists eight cards for seat 1, then eight for seat 2, and so on.
    std::ranges::copy(parseCards("QH KH AH 7C 8C 9C 7D 7S  7H TC JC QC KC 8D 9D 8S "
                                 "8H 9H AC TD JD 9S TS AS  TH JH QD KD AD JS QS KS"),
                      deck.begin());
    Deal deal(deck, kOwnSeat);
    // One contract and three passes settle the auction.
    for (Bid bid : {contract, Bid::Pass, Bid::Pass, Bid::Pass}) deal.applyBid(bid);
    return deal;
}

std::optional<PlayedCard> play(Deal& deal, const char* card, Claims claims = {}) {
    // Finds the place of the card in the hand of the seat on turn; value() throws if that seat
    // does not hold it.
    return deal.playCard(PuskCard(parseCard(card).value(), deal.cardsOf(deal.KoiENaRed())).value(), claims);
}

TEST(BeloteDeal, PlaysATrickWithOnlyWhatWasDeclared) {
    Deal deal = settledIn(Bid::Hearts);
    // No card may be played before startPlay, and places run from 1 to 8.
    EXPECT_FALSE(deal.playCard(1));
    deal.startPlay();
    EXPECT_FALSE(deal.playCard(0));
    EXPECT_FALSE(deal.playCard(9));
    EXPECT_EQ(deal.forcedPlace(), std::nullopt);

    // Claims the second run but not the first, so the single label carries place 1.
    const auto lead = play(deal, "QH", {.belote = true, .terci = {false, true}});
    EXPECT_EQ(lead->declared, (Claims{.belote = true, .terci = {false, true}}));
    EXPECT_EQ(lead->labels, (std::vector<AnnouncementLabel>{{.place = 1}}));
    // Seat 2 has one heart, and trumps are sorted last, so place 8 is its only legal card.
    EXPECT_EQ(deal.forcedPlace(), 8);
    EXPECT_FALSE(deal.ProverkaCursor(Seat(3), 8));

    // Claiming everything declares no more than the hand holds: seat 2 has a single run, TC to KC.
    EXPECT_EQ(play(deal, "7H", Claims::everything())->declared, (Claims{.terci = {true, false}}));
    play(deal, "9H");
    EXPECT_FALSE(deal.Strelka());
    play(deal, "JH");
    EXPECT_FALSE(deal.playCard(1));
    // The jack of trumps takes 3 + 0 + 14 + 20 = 37 for the other side. A trick is judged once,
    // and until InitVziatka clears it no further card is accepted.
    EXPECT_EQ(deal.Strelka(), Seat(4));
    EXPECT_FALSE(deal.Strelka());
    EXPECT_EQ(deal.takings().cardPoints, (PerSide<int>{0, 37}));
    EXPECT_TRUE(deal.beloteShown(kOwnSeat));
    EXPECT_EQ(deal.labelsShown(kOwnSeat), lead->labels);

    deal.InitVziatka();
    EXPECT_FALSE(deal.beloteShown(kOwnSeat));
    EXPECT_TRUE(deal.labelsShown(kOwnSeat).empty());
    EXPECT_EQ(play(deal, "AD", Claims::everything())->declared, Claims{}) << "the first trick was the time to speak";
    EXPECT_EQ(deal.kd(), parseCards("QH 7H 9H JH AD"));
}

TEST(BeloteDeal, HasNoAnnouncementsInNoTrumps) {
    Deal deal = settledIn(Bid::NoTrumps);
    deal.startPlay();
    EXPECT_EQ(play(deal, "QH", Claims::everything())->declared, Claims{});
}

TEST(BeloteSnapshot, LetsAWatcherFollowFromAnyMoment) {
    Random random(5);
    for (int round = 0; round < 10; ++round) {
        Deal host(RandCards(random), random.RandKoiZapochva(kPlayers));
        const auto bothDo = [&host](const std::function<void(Deal&)>& step) {
            // The watcher is rebuilt before each step, so every position reached is tested as a
            // starting point.
            auto watcher = dealFrom(snapshotOf(host));
            ASSERT_TRUE(watcher);
            step(host);
            step(*watcher);
            ASSERT_EQ(snapshotOf(*watcher), snapshotOf(host));
        };
        bothDo(&Deal::sortForBidding);
        while (!host.auction().over()) {
            const Bid bid = random.RandNumber(2) == 1 ? Bid::Pass : kBids.at(random.RandNumber(8));
            // The auction may refuse a random bid; host and watcher must then still agree.
            bothDo([bid](Deal& deal) { deal.applyBid(bid); });
        }
        bothDo(&Deal::startPlay);
        while (host.awaitsCard()) {
            bothDo([](Deal& deal) { deal.playCard(deal.legalPlaces().back()); });
            bothDo(&Deal::Strelka);
            bothDo(&Deal::InitVziatka);
            // An ASSERT inside the lambda leaves only the lambda, so the loop has to be stopped
            // here.
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_TRUE(dealFrom(snapshotOf(host)));
    }
}

TEST(BeloteSnapshot, IsRefusedWhenNoDealLooksLikeIt) {
    Deal deal = settledIn(Bid::Hearts);
    deal.startPlay();
    play(deal, "QH");
    const DealSnapshot good = snapshotOf(deal);
    // One entry per seat, holding the contract code: the queen of trumps is 103.
    EXPECT_EQ(good.Ppuska, (std::array{103, 0, 0, 0}));

    using S = DealSnapshot;
    for (int S::*field : {&S::Naddavane, &S::hand, &S::KoiENaRed, &S::KoiPuskaParvi, &S::KoiZapochva, &S::strelka,
                          &S::KoiObiaviava, &S::BrPas, &S::Kontra, &S::Rekontra, &S::declarer}) {
        for (int value : {INT_MIN, -1, 9, INT_MAX}) {
            S bad = good;
            bad.*field = value;
            EXPECT_FALSE(dealFrom(bad)) << value;
        }
    }
    // In order: a card twice, the queen on the table also in a hand, a card missing, a plain code
    // for a trump, a hand out of order, a trick judged after one card, the card before the wrong
    // seat, and a card down before play began.
    const std::function<void(S&)> faults[] = {
        [](S& s) { s.k[0] = s.k[1]; },
        [](S& s) { s.k[6] = 103; },
        [](S& s) { s.k[31] = 0; },
        [](S& s) { s.k[0] = 31; },
        [](S& s) { std::swap(s.k[0], s.k[1]); },
        [](S& s) { s.strelka = 1; },
        [](S& s) {
            s.Ppuska = {0, 103, 0, 0};
        },
        [](S& s) { s.playStarted = false; },
    };
    for (const auto& fault : faults) {
        S bad = good;
        fault(bad);
        EXPECT_FALSE(dealFrom(bad)) << &fault - faults;
    }
}

}  // namespace
}  // namespace velmora::belote
