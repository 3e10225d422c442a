#pragma once

namespace velmora {

/// The pieces that come in several looks.
enum class Design { Dice, Pools, Board, Tiles };

constexpr int designCount(Design kind) {
    switch (kind) {
        case Design::Board: return 2;
        case Design::Tiles: return 3;
        case Design::Dice:
        case Design::Pools: break;
    }
    return 4;
}

/// The look that follows `current`, counted from 1, and the first again after the last.
constexpr int GetNextDesign(int current, Design kind) {
    return current < designCount(kind) ? current + 1 : 1;
}

}  // namespace velmora
