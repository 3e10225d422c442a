#pragma once

#include <vector>

#include "games/okey/computer/situation.h"

// The steps that all three plans share.

namespace velmora::okey {

using Moves = std::vector<Move>;

/// Draws the tile on offer if it is wanted or there is no other, else from the stacks.
Moves drawStep(const Situation& s, bool wantsOffered);

/// Lays a finished hand out for the table to see: everything goes down to the lower row, the fourteen tiles come back
/// up in their order, and the one left below closes.
class Layout {
public:
    explicit Layout(const ValueRack& rack);

    const ValueRack& rack() const { return rack_; }

    /// Moves a tile up to that column, unless the column is taken.
    bool raise(Slot from, int column);
    /// The same for the first such tile of the lower row, if there is one.
    void raise(Value value, int column);

    /// The rack moves, and then the finish.
    Moves declare(FinishWay way) const;

private:
    void move(Slot from, Slot to);

    ValueRack rack_;
    Moves moves_;
};

}  // namespace velmora::okey
