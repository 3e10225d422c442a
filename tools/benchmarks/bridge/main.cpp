// How long the Bridge computer players think at their slowest, over a call and over a card. Each must take less than
// a millisecond; the program fails if one does not. Run it from a release build.

#include <algorithm>
#include <iostream>

#include <benchmark/benchmark.h>

#include "../slowest.h"
#include "games/bridge/computer/bidding/bidders.h"
#include "games/bridge/computer/play/card_play.h"

namespace velmora::bridge {
namespace {

constexpr Milliseconds kAllowed{1};
constexpr int kDeals = 20'000;

struct Table {
    Deal deal;
    Bidders bidders;
};

Call chooseCall(const Table& table) {
    const Auction& auction = table.deal.auction();
    return Bidders(table.bidders).IntelectAnons(auction, table.deal.cardsOf(auction.KoiObiaviava()));
}

void playDeal(Table table, Slowest<Table>& call, Slowest<Deal>& card) {
    Deal& deal = table.deal;
    deal.SortCards();
    while (!deal.auction().over()) {
        call.consider(table);
        deal.applyCall(chooseCall(table));
        table.bidders.WhatMyPartnerKnowAboutMe(deal.auction());
    }
    for (deal.startPlay(); !deal.finished(); deal.Viziatka()) {
        card.consider(deal);
        deal.playCard(IntelectPlayer(deal).value()).value();
    }
}

}  // namespace
}  // namespace velmora::bridge

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::bridge;
    benchmark::Initialize(&argc, argv);
    Slowest<Table> call([](const Table& table) { benchmark::DoNotOptimize(chooseCall(table)); });
    Slowest<Deal> card([](const Deal& deal) { benchmark::DoNotOptimize(IntelectPlayer(deal)); });
    Random random(1);
    for (int i = 0; i < kDeals; ++i) playDeal({Deal(RandCards(random), Seat(i % kPlayers + 1))}, call, card);
    call.addBenchmark("SlowestCall", benchmark::kMicrosecond);
    card.addBenchmark("SlowestCard", benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();

    const Milliseconds worst = std::max(call.time(), card.time());
    std::cout << "Slowest: " << worst.count() << " ms of the " << kAllowed.count() << " allowed\n";
    return worst < kAllowed ? 0 : 1;
}
