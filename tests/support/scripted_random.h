#pragma once

#include <deque>
#include <initializer_list>

#include "core/random.h"

namespace velmora::test {

/// Chance that a test dictates: the given draws first, then seeded ones.
class ScriptedRandom : public Random {
public:
    ScriptedRandom(std::initializer_list<int> draws = {}) : Random(1), script_(draws) {}

    int RandNumber(int n) override;

    void add(int draw) { script_.push_back(draw); }
    /// The draws by which random_shuffle puts a pack, sorted by its codes, into this order.
    void addShuffle(const std::vector<int>& codes);
    int drawsMade() const { return drawsMade_; }

private:
    std::deque<int> script_;
    int drawsMade_ = 0;
};

}  // namespace velmora::test
