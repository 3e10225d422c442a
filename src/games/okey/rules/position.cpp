/*
 * Builds the full set of tiles, judges whether a position could occur in a real deal, and
 * renumbers a position for another viewer. isPossible leaves hasEveryTile to the end, which
 * gathers the tiles of the racks, stacks, piles and indicator, sorts them and compares them with
 * the full set. A missing tile or a third copy thus fails the position.
 */
#include "games/okey/rules/position.h"

#include <algorithm>

namespace velmora::okey {
namespace {

/// Far beyond any real deal, and far from overflowing.
constexpr int kMostDiscards = 1'000'000;

bool hasEveryTile(const Position& position) {
    // Only tiles on a rack can be face down, so a mark anywhere else spoils the comparison.
    std::vector<Tile> found{position._OKEY};
    for (const Rack& rack : position.Boards) {
        for (Slot slot : kSlotsByRow) {
            if (rack[slot]) found.push_back(rack[slot]->faceUp());
        }
    }
    for (const Pile& stack : position.Talon2) found.insert(found.end(), stack.begin(), stack.end());
    for (const Pile& pile : position.Talon1) found.insert(found.end(), pile.begin(), pile.end());
    std::ranges::sort(found);

    // This list is compared unsorted, so the order of Tile must agree with it: colours as in
    // kColours, then numbers, then the false jokers.
    std::vector<Tile> all = numberedTiles();
    all.insert(all.end(), kCopies, Tile::falseJoker());
    return found == all;
}

bool racksFit(const Position& position) {
    return std::ranges::all_of(allSeats(kPlayers), [&](Seat seat) {
        const int held = position.Boards[seat].count();
        return held == kHandSize || (held == kHandSize + 1 && seat == position.KoiENaRed);
    });
}

bool stacksEmptyInOrder(const Position& position) {
    bool untouched = false;
    for (int stack = 0; stack < kStacks; ++stack) {
        const auto height = std::ssize(position.Talon2[stack]);
        // Stacks are drawn from the lowest index up, so empty ones come first, then at most one
        // that is partly drawn, then full ones. Once a stack holds tiles, the next must be full.
        if (height > stackHeight(stack) || (untouched && height < stackHeight(stack))) return false;
        untouched = height > 0;
    }
    return true;
}

}  // namespace

std::vector<Tile> numberedTiles() {
    std::vector<Tile> tiles;
    for (Colour colour : kColours) {
        for (int number = 1; number <= kHighestNumber; ++number) tiles.insert(tiles.end(), kCopies, {colour, number});
    }
    return tiles;
}

bool isPossible(const Position& position) {
    return !position._OKEY.isFalseJoker() && position.KoiENaRed.number() <= kPlayers && position.BroiHodove >= 0 &&
           position.BroiHodove <= kMostDiscards && racksFit(position) && stacksEmptyInOrder(position) &&
           hasEveryTile(position);
}

// Racks and piles are indexed by seat and must be turned, while KoiENaRed and FPlayer name a seat
// and must be renumbered. A new field that refers to a seat has to be handled here too.
Position seenFrom(Position position, Seat viewer) {
    position.Boards = seenFrom(position.Boards, viewer);
    position.Talon1 = seenFrom(position.Talon1, viewer);
    position.KoiENaRed = position.KoiENaRed.seenFrom(viewer, kPlayers);
    if (position.ending) position.ending->FPlayer = position.ending->FPlayer.seenFrom(viewer, kPlayers);
    return position;
}

}  // namespace velmora::okey
