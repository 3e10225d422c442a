#pragma once

namespace velmora {

/// The pointer over a banner or an icon that acts.
class HandCursor {
public:
    virtual ~HandCursor() = default;

    /// From the one call to the other the hand shows, whatever else is asked for.
    virtual void btnHandOver() = 0;
    virtual void btnHandOut() = 0;

    void showHand(bool show) { show ? btnHandOver() : btnHandOut(); }
};

}  // namespace velmora
