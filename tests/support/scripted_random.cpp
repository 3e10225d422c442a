/*
 * Hands each scripted draw to the next caller and throws if it does not fit the range asked for. A
 * wanted pack order becomes draws by carrying out the shuffle's swaps on a sorted copy.
 */
#include "support/scripted_random.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::test {

int ScriptedRandom::RandNumber(int n) {
    // Draws from the seed count as well as scripted ones.
    ++drawsMade_;
    if (script_.empty()) return Random::RandNumber(n);
    const int draw = script_.front();
    script_.pop_front();
    if (draw < 1 || draw > n) throw std::logic_error("the scripted draw is outside the range asked for");
    return draw;
}

void ScriptedRandom::addShuffle(const std::vector<int>& codes) {
    std::vector<int> pack = codes;
    std::sort(pack.begin(), pack.end());
    for (std::size_t slot = 0; slot < pack.size(); ++slot) {
        // For the order 2, 3, 1 the pack goes from 1, 2, 3 to 2, 1, 3 and then 2, 3, 1, which
        // gives the draws 2, 3, 3. The codes must all differ, since each search starts at the
        // front.
        const auto wanted = std::find(pack.begin(), pack.end(), codes[slot]);
        add(static_cast<int>(wanted - pack.begin()) + 1);
        std::swap(pack[slot], *wanted);
    }
}

}  // namespace velmora::test
