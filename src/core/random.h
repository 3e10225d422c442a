#pragma once

#include <cstdint>
#include <vector>

#include "core/seat.h"

namespace velmora {

/// The source of all chance. One seed gives one game, on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    virtual ~Random() = default;

    /// One of 1 to `n`, each as likely as the others; 1 when `n` is 0. Every other draw is made of this one.
    virtual int RandNumber(int n);

    /// The seat that starts the first deal.
    Seat RandKoiZapochva(int players) { return Seat(RandNumber(players)); }

    /// A list whose positions `first` to `last` hold those numbers in a random order. Each position in turn is
    /// swapped with any of 1 to `last`.
    std::vector<int> random_shuffle(int first, int last) { return shuffled(first, last, 1); }

    /// The same, with the partners drawn from 0.
    std::vector<int> random_shuffle2(int first, int last) { return shuffled(first, last, 0); }

    /// A seed for a second source, whose draws then leave this one's sequence alone.
    std::uint64_t nextSeed() { return next(); }

private:
    std::uint64_t next();
    std::vector<int> shuffled(int first, int last, int lowestPartner);

    std::uint64_t state_;
};

}  // namespace velmora
