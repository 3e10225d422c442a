// How long the Okey computer player thinks at its slowest. It must fit into one frame; the program fails if it does
// not. Run it from a release build.

#include <algorithm>
#include <iostream>

#include <benchmark/benchmark.h>

#include "../slowest.h"
#include "games/okey/computer/computer_player.h"
#include "games/okey/computer/normal_plan.h"
#include "games/okey/rules/dealing.h"

namespace velmora::okey {
namespace {

constexpr Milliseconds kFrame{16};
constexpr int kDeals = 2'000;
constexpr int kDenseHands = 50'000;

/// A draw, and then a discard or a finish.
void playTurn(Deal& deal) {
    const Seat seat = deal.KoiENaRed();
    while (!deal.ending() && deal.KoiENaRed() == seat) {
        for (const Move& move : Intelect(deal)) deal.apply(seat, move);
    }
}

Slowest<Deal> slowestPlayedTurn(Random& random) {
    Slowest<Deal> slowest([](const Deal& before) {
        Deal deal = before;
        playTurn(deal);
        benchmark::DoNotOptimize(deal);
    });
    for (int i = 0; i < kDeals; ++i) {
        for (Deal deal = Razdavane(random, kOwnSeat); !deal.ending() && !deal.endIfExhausted(); playTurn(deal)) {
            slowest.consider(deal);
        }
    }
    return slowest;
}

/// Both okeys and tiles of a few neighbouring numbers, which group in the most ways, and two strays that are likely to
/// spoil every one of them at the very end.
Situation denseHand(Random& random) {
    const int highest = 2 + random.RandNumber(4);
    std::vector<Tile> pool = numberedTiles();
    std::erase_if(pool, [&](Tile tile) { return tile.number() > highest; });
    std::vector<Value> hand{Value::wild(), Value::wild(), {Colour::Red, 8}, {Colour::Green, 11}};
    while (hand.size() <= kHandSize) {
        const auto picked = pool.begin() + random.RandNumber(static_cast<int>(pool.size())) - 1;
        hand.emplace_back(picked->colour(), picked->number());
        pool.erase(picked);
    }
    Situation s;
    for (int column = 0; column <= kHandSize; ++column) s.rack[upper(column)] = hand[column];
    return s;
}

Slowest<Situation> slowestSearch(Random& random) {
    Slowest<Situation> slowest([](const Situation& s) { benchmark::DoNotOptimize(Intelect1(s)); });
    for (int i = 0; i < kDenseHands; ++i) slowest.consider(denseHand(random));
    return slowest;
}

}  // namespace
}  // namespace velmora::okey

int main(int argc, char** argv) {
    using namespace velmora::okey;
    benchmark::Initialize(&argc, argv);
    velmora::Random random(1);
    const auto turn = slowestPlayedTurn(random);
    const auto search = slowestSearch(random);
    turn.addBenchmark("SlowestPlayedTurn");
    search.addBenchmark("SlowestDenseHand");
    benchmark::RunSpecifiedBenchmarks();

    const velmora::Milliseconds worst = std::max(turn.time(), search.time());
    std::cout << "Slowest: " << worst.count() << " ms of the " << kFrame.count() << " allowed\n";
    return worst < kFrame ? 0 : 1;
}
