#pragma once

#include <QPointF>
#include <variant>

#include "games/okey/rules/move.h"

namespace velmora::okey {

/// A tile in the user's hand, from the press that picks it up to the release.
struct Drag {
    /// A tile of his rack, or the top one of a stack or of the pile on offer.
    using Source = std::variant<Slot, DrawSource>;

    /// What is being dragged.
    Source moveblock;
    QPointF pointer;
    /// Until the pointer moves the tile stays in its place, so that a double press does not jolt it.
    bool moved = false;
};

}  // namespace velmora::okey
