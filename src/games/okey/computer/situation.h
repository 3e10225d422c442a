#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "games/okey/rules/deal.h"

namespace velmora::okey {

using Values = std::span<const Value>;

inline int copiesIn(Values values, Value wanted) {
    return static_cast<int>(std::ranges::count(values, wanted));
}

/// All that the seat to move can see: never another rack, nor what lies in the stacks.
struct Situation {
    ValueRack rack;
    /// The indicator and the discards, sorted, without the tile on offer.
    std::vector<Value> seen;
    /// The last discard of the seat before, while this seat may still take it.
    std::optional<Value> offered;
    std::optional<DrawSource> openStack;
    /// The tiles left in all stacks but the last.
    int reserve = 0;

    bool mustDraw() const { return rack.count() == kHandSize; }

    /// The rack's tiles, sorted.
    std::vector<Value> hand() const;
    int held(Value value) const;
    int okeys() const { return held(Value::wild()); }
    /// The plain tiles that the seat holds twice, sorted.
    std::vector<Value> pairs() const;
};

Situation situationOf(const Deal& deal);

}  // namespace velmora::okey
