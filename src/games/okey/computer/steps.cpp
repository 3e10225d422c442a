/*
 * Turns a computer seat's choices into moves, with Layout working on its own copy of the rack and
 * recording each step, so that later steps find tiles where earlier ones put them.
 */
#include "games/okey/computer/steps.h"

namespace velmora::okey {

Moves drawStep(const Situation& s, bool wantsOffered) {
    const Slot to = s.rack.firstEmpty(kUpperRow).value();
    if (s.offered && (wantsOffered || !s.openStack)) return {Draw{DrawSource::pile(), to}};
    if (s.openStack) return {Draw{*s.openStack, to}};
    return {};
}

Layout::Layout(const ValueRack& rack) : rack_(rack) {
    for (Slot slot : kUpperRow) {
        if (rack_.holds(slot)) move(slot, rack_.firstEmpty(kLowerRow).value());
    }
}

bool Layout::raise(Slot from, int column) {
    if (rack_.holds(upper(column))) return false;
    move(from, upper(column));
    return true;
}

void Layout::raise(Value value, int column) {
    if (const auto from = rack_.find(kLowerRow, value)) raise(*from, column);
}

// The closing slot is read from the rack after the moves, so the finish fits only once they have
// been applied in this order.
Moves Layout::declare(FinishWay way) const {
    Moves all = moves_;
    all.emplace_back(Finish{rack_.firstOccupied(kLowerRow).value(), way});
    return all;
}

void Layout::move(Slot from, Slot to) {
    rack_[to] = rack_.take(from);
    moves_.emplace_back(RackMove{from, to});
}

}  // namespace velmora::okey
