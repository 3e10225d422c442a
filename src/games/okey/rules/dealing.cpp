/*
 * Shuffles and deals, and turns a fresh deal into a list of codes and back. All of this shares one
 * order: fourteen tiles for each seat, the stacks, the starter's fifteenth tile, the indicator.
 * layOut reads that order and dealStream writes it, so a change to one needs the same change in
 * the other.
 */
#include "games/okey/rules/dealing.h"

namespace velmora::okey {
namespace {

Tile pick(std::vector<Tile>& pool, Random& random) {
    const auto picked = pool.begin() + random.RandNumber(static_cast<int>(pool.size())) - 1;
    const Tile tile = *picked;
    pool.erase(picked);
    return tile;
}

void hideOkeys(Rack& rack, Tile indicator) {
    for (Slot slot : kUpperRow) {
        if (rack[slot] == okeyFor(indicator)) rack[slot] = rack[slot]->faceDown();
    }
}

/// Lays out a whole set that is in the order of the stream.
std::optional<Deal> layOut(const std::vector<Tile>& tiles, Seat starter) {
    // The iterator is not checked, so callers must pass all 106 tiles: 56 for the racks, 48 for
    // the stacks, the fifteenth tile and the indicator.
    Position position{.KoiENaRed = starter};
    auto next = tiles.begin();
    for (Rack& rack : position.Boards) {
        for (Slot slot : kUpperRow.first(kHandSize)) rack[slot] = *next++;
    }
    for (int stack : kStackDealingOrder) {
        position.Talon2[stack].assign(next, next + stackHeight(stack));
        next += stackHeight(stack);
    }
    position.Boards[starter][upper(kHandSize)] = *next++;
    position._OKEY = *next;
    // Waits until the fifteenth tile is down, as seat 1 may be the starter and that tile an okey.
    hideOkeys(position.Boards[kOwnSeat], position._OKEY);
    return Deal::from(std::move(position));
}

}  // namespace

Deal Razdavane(Random& random, Seat starter) {
    std::vector<Tile> pool = numberedTiles();
    const Tile indicator = pick(pool, random);
    // The false jokers join after the indicator is picked, as isPossible refuses one as indicator.
    pool.insert(pool.end(), kCopies, Tile::falseJoker());

    std::vector<Tile> dealt;
    while (!pool.empty()) dealt.push_back(pick(pool, random));
    dealt.push_back(indicator);
    return layOut(dealt, starter).value();
}

std::vector<int> dealStream(const Deal& fresh, Seat viewer) {
    const Position position = seenFrom(fresh.position(), viewer);
    std::vector<int> codes;
    for (const Rack& rack : position.Boards) {
        for (Slot slot : kUpperRow.first(kHandSize)) codes.push_back(rack[slot].value().code());
    }
    for (int stack : kStackDealingOrder) {
        for (Tile tile : position.Talon2[stack]) codes.push_back(tile.code());
    }
    codes.push_back(position.Boards[position.KoiENaRed][upper(kHandSize)].value().code());
    codes.push_back(position._OKEY.code());
    return codes;
}

std::optional<Deal> dealFromStream(std::span<const int> codes, Seat starter) {
    // Both tests must precede layOut, which would run past the end of a short list or index Boards
    // with a seat that does not exist. Missing or surplus tiles are left to Deal::from.
    if (codes.size() != kTileCount || starter.number() > kPlayers) return std::nullopt;
    std::vector<Tile> tiles;
    for (int code : codes) {
        const std::optional<Tile> tile = Tile::fromCode(code);
        if (!tile) return std::nullopt;
        tiles.push_back(*tile);
    }
    return layOut(tiles, starter);
}

}  // namespace velmora::okey
