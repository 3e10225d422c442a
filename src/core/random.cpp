#include "core/random.h"

#include <numeric>
#include <utility>

namespace velmora {

// SplitMix64: the standard distributions differ between libraries, and a seed must give the same game everywhere.
std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15U;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9U;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBU;
    return bits ^ (bits >> 31);
}

int Random::RandNumber(int n) {
    const double fraction = static_cast<double>(next() >> 11) * 0x1p-53;
    return static_cast<int>(fraction * n) + 1;
}

std::vector<int> Random::shuffled(int first, int last, int lowestPartner) {
    std::vector<int> list(last + 1);
    std::iota(list.begin() + first, list.end(), first);
    for (int position = first; position <= last; ++position) {
        const int partner = lowestPartner + RandNumber(last - lowestPartner + 1) - 1;
        std::swap(list[position], list[partner]);
    }
    return list;
}

}  // namespace velmora
