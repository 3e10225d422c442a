/*
 * Turns a snapshot of the game into a flat list of numbers and back. Both kinds of state share one
 * sequence: phase, seat to move, racks, stacks, indicator, heights, piles, points and discard
 * count. A joiner's state goes on with two duty flags and, once the deal has ended, the finish; a
 * watcher's goes straight to the finish. The numbers carry no labels, so the writers and read()
 * must keep the same order.
 */
#include "games/okey/rules/snapshot.h"

#include <algorithm>

namespace velmora::okey {
namespace {

// The reader clamps an announced pile height to this, so that a huge number cannot keep it looping
// over places.
constexpr int kTallestPile = 49;

Position positionOf(const Snapshot& snapshot) {
    return snapshot.deal ? snapshot.deal->position() : Position{};
}

// Racks and stacks take a fixed number of places, with 0 for each gap, while the piles need their
// heights ahead of their tiles.
void writeTiles(std::vector<int>& items, const Position& position, bool dealt) {
    for (const Rack& rack : position.Boards) {
        for (Slot slot : kSlotsByRow) items.push_back(rack[slot] ? rack[slot]->code() : 0);
    }
    for (int stack : kStackDealingOrder) {
        for (Tile tile : position.Talon2[stack]) items.push_back(tile.code());
        // With two tiles left, stack 1 writes two codes and three zeros. The subtraction is
        // unsigned, so no stack may exceed its starting height.
        items.insert(items.end(), stackHeight(stack) - position.Talon2[stack].size(), 0);
    }
    items.push_back(dealt ? position._OKEY.code() : 0);
    for (const Pile& stack : position.Talon2) items.push_back(static_cast<int>(stack.size()));
    for (const Pile& pile : position.Talon1) items.push_back(static_cast<int>(pile.size()));
    for (const Pile& pile : position.Talon1) {
        for (Tile tile : pile) items.push_back(tile.code());
    }
}

/// What both states begin with.
std::vector<int> sharedItems(const Snapshot& snapshot, const Position& position, const ScoreRow& points) {
    std::vector<int> items{static_cast<int>(snapshot.Faza), snapshot.deal ? position.KoiENaRed.number() : 0};
    writeTiles(items, position, snapshot.deal.has_value());
    items.insert(items.end(), points.begin(), points.end());
    items.push_back(position.BroiHodove);
    return items;
}

void writeEnding(std::vector<int>& items, const std::optional<Ending>& ending) {
    items.push_back(ending ? ending->FinnishBlock.code() : 0);
    items.push_back(ending ? ending->FPlayer.number() : 0);
}

/// Takes items from the front and remembers whether any was out of range.
class Reader {
public:
    explicit Reader(std::span<const int> items) : items_(items) {}

    bool failed() const { return failed_; }

    int next() { return taken_ < items_.size() ? items_[taken_++] : 0; }

    int within(int lowest, int highest) {
        const int item = next();
        failed_ |= item < lowest || item > highest;
        // The clamped number keeps the callers' casts and loops in range until read() asks
        // failed(). A phase of 9 reads as 3 and marks the failure.
        return std::clamp(item, lowest, highest);
    }

    std::optional<Tile> tileOrGap() {
        const int code = next();
        const std::optional<Tile> tile = Tile::fromCode(code);
        // A 0 is a gap, whereas 114 is no tile and marks a failure.
        failed_ |= code != 0 && !tile;
        return tile;
    }

    Pile tilesIn(int places) {
        Pile pile;
        for (int place = 0; place < places; ++place) {
            if (const auto tile = tileOrGap()) pile.push_back(*tile);
        }
        return pile;
    }

    Slot slot() {
        const std::optional<Slot> slot = Slot::fromCode(next());
        failed_ |= !slot;
        return slot.value_or(Slot{});
    }

private:
    std::span<const int> items_;
    std::size_t taken_ = 0;
    bool failed_ = false;
};

void readTiles(Reader& reader, Position& position) {
    for (Rack& rack : position.Boards) {
        for (Slot slot : kSlotsByRow) rack[slot] = reader.tileOrGap();
    }
    for (int stack : kStackDealingOrder) position.Talon2[stack] = reader.tilesIn(stackHeight(stack));
    // A false joker is never the indicator, so a deal without one is refused.
    position._OKEY = reader.tileOrGap().value_or(Tile::falseJoker());
    for (const Pile& stack : position.Talon2) {
        // The heights repeat what the tiles have shown, so each is only compared: a stack read
        // with two tiles accepts nothing but 2.
        const int height = static_cast<int>(stack.size());
        reader.within(height, height);
    }
    PerPlayer<int> heights;
    for (int& height : heights) height = reader.within(0, kTallestPile);
    for (Seat seat : allSeats(kPlayers)) position.Talon1[seat] = reader.tilesIn(heights[seat]);
}

// The way of finishing is not in the list, so it stays Unknown here.
Ending readEnding(Reader& reader) {
    Ending ending;
    ending.FinnishBlock = reader.slot();
    ending.FPlayer = Seat(reader.within(1, kPlayers));
    return ending;
}

std::optional<Snapshot> read(Reader reader, int dutyFlags) {
    Snapshot snapshot{static_cast<Phase>(reader.within(0, static_cast<int>(Phase::AwaitingDeal)))};
    const bool dealt = snapshot.Faza != Phase::NotDealt;
    // An undealt table sends 0 for the seat. Seat 1 then stands in, and no deal is made from the
    // position.
    Position position{.KoiENaRed = Seat(std::max(1, reader.within(dealt ? 1 : 0, kPlayers)))};
    readTiles(reader, position);
    for (int& points : snapshot.Points) points = reader.within(kFewestPoints, kStartingPoints);
    position.BroiHodove = reader.next();
    // The size of the rack already tells whether the seat must draw or discard.
    for (int flag = 0; flag < dutyFlags; ++flag) reader.next();
    if (snapshot.Faza == Phase::Ended) position.ending = readEnding(reader);
    if (snapshot.Faza == Phase::AwaitingDeal) position.ending = Ending{};

    if (dealt) snapshot.deal = Deal::from(std::move(position));
    if (reader.failed() || (dealt && !snapshot.deal)) return std::nullopt;
    return snapshot;
}

}  // namespace

std::vector<int> joinItems(const Snapshot& snapshot, Seat joiner) {
    const Position position = seenFrom(positionOf(snapshot), joiner);
    std::vector<int> items = sharedItems(snapshot, position, seenFrom(snapshot.Points, joiner));
    // Fourteen tiles give the flags 1 and 0, fifteen give 0 and 1; an undealt table gives 0 twice.
    const int held = position.Boards[position.KoiENaRed].count();
    items.push_back(held == kHandSize);
    items.push_back(held > kHandSize);
    if (snapshot.Faza == Phase::Ended) writeEnding(items, position.ending);
    return items;
}

std::vector<int> watchItems(const Snapshot& snapshot) {
    const Position position = positionOf(snapshot);
    std::vector<int> items = sharedItems(snapshot, position, snapshot.Points);
    // Both items are written in every phase, as zeros while there is no ending; read() looks at
    // them only in Phase::Ended.
    writeEnding(items, position.ending);
    return items;
}

std::optional<Snapshot> readJoinItems(std::span<const int> items) {
    return read(Reader(items), 2);
}

std::optional<Snapshot> readWatchItems(std::span<const int> items) {
    return read(Reader(items), 0);
}

}  // namespace velmora::okey
