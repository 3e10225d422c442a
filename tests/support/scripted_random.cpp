#include "support/scripted_random.h"

#include <stdexcept>

namespace velmora::test {

int ScriptedRandom::RandNumber(int n) {
    ++drawsMade_;
    if (script_.empty()) return Random::RandNumber(n);
    const int draw = script_.front();
    script_.pop_front();
    if (draw < 1 || draw > n) throw std::logic_error("the scripted draw is outside the range asked for");
    return draw;
}

}  // namespace velmora::test
