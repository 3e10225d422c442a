/*
 * Gathers what the seat on turn can see into values relative to the indicator: its rack, the tiles
 * lying open, the offered tile and the size of the reserve. The plans then count copies in it.
 */
#include "games/okey/computer/situation.h"

namespace velmora::okey {

std::vector<Value> Situation::hand() const {
    std::vector<Value> values;
    for (Slot slot : kSlotsByRow) {
        if (rack[slot]) values.push_back(*rack[slot]);
    }
    std::ranges::sort(values);
    return values;
}

int Situation::held(Value value) const {
    return static_cast<int>(std::ranges::count_if(kSlotsByRow, [&](Slot slot) { return rack[slot] == value; }));
}

std::vector<Value> Situation::pairs() const {
    const std::vector<Value> sorted = hand();
    std::vector<Value> twice;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Equal tiles are neighbours after sorting. Two okeys make no pair here, as the pairs plan
        // adds okeys itself.
        if (sorted[i] == sorted[i - 1] && !sorted[i].isWild()) twice.push_back(sorted[i]);
    }
    return twice;
}

Situation situationOf(const Deal& deal) {
    const Tile indicator = deal.indicator();
    Situation s{.rack = valuesOf(deal.rackOf(deal.KoiENaRed()), indicator), .openStack = deal.openStack()};
    s.reserve = deal.BroiOstavashti() - static_cast<int>(deal.position().Talon2.back().size());

    s.seen.push_back(valueOf(indicator, indicator));
    for (const Pile& pile : deal.position().Talon1) {
        for (Tile tile : pile) s.seen.push_back(valueOf(tile, indicator));
    }
    std::ranges::sort(s.seen);
    if (s.mustDraw() && !deal.offeredPile().empty()) {
        s.offered = valueOf(deal.offeredPile().back(), indicator);
        // One copy goes, since the offered tile can still be taken; a twin lying open stays in.
        // The search must succeed, so the offered pile has to be among Talon1.
        s.seen.erase(std::ranges::find(s.seen, *s.offered));
    }
    return s;
}

}  // namespace velmora::okey
