#pragma once

#include <optional>
#include <vector>

#include "games/okey/computer/situation.h"

namespace velmora::okey {

/// Whether a list of tiles still has the closing tile among them.
enum class Closing { ToBeChosen, Chosen };

/// A hand split into runs and sets.
struct Grouping {
    /// The tiles, group after group.
    std::vector<Value> Finnish;
    /// The tile set aside, if one was to be chosen.
    std::optional<Value> closing;
};

/// Searches sorted tiles, two okeys at most, for a split into runs and sets. It always groups the smallest tile left,
/// tries a fixed repertoire of groups and takes the first split that works; a few sound hands escape it.
std::optional<Grouping> IsFinnished(Values sorted, Closing closing);

}  // namespace velmora::okey
