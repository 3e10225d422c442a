#pragma once

#include <optional>

#include "core/clock.h"

namespace velmora {

/// Tells double presses from single ones, by time alone.
class DoublePress {
public:
    /// Takes a press. It is a double one, as a quick third is too, if it follows the last single press closely.
    bool isDouble(Millis now) {
        if (lastSingle_ && now - *lastSingle_ < kWithin) return true;
        lastSingle_ = now;
        return false;
    }

private:
    static constexpr Millis kWithin = 250ms;

    std::optional<Millis> lastSingle_;
};

}  // namespace velmora
