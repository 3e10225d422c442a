/*
 * Flattens what is to be seen into one list of tiles, each with its place, picture and pose.
 * Without a deal the list is empty; otherwise a Placer visits stacks, indicator, piles and racks,
 * and the hand laid open comes last. The order matters, since the list runs from the bottom up.
 */
#include "games/okey/view/placed_tiles.h"

#include "games/okey/view/layout.h"
#include "games/okey/view/pictures.h"

namespace velmora::okey {
namespace {

using Pose = PlacedTile::Pose;

class Placer {
public:
    // Keeps references into the sight, which must outlive the Placer, and throws if there is no
    // deal; placeTiles checks that first.
    explicit Placer(const Sight& sight) : sight_(sight), deal_(sight.deal.value()) {}

    // Callable only on an rvalue, because it moves the list out and leaves the Placer spent.
    std::vector<PlacedTile> placeAll() && {
        for (int stack = 0; stack < kStacks; ++stack) placeStack(stack);
        put(deal_.indicator(), deal_.ending() ? kIndicatorAtEnd : OKEYPlace, picture::face(deal_.indicator()));
        for (const Seat seat : allSeats(kPlayers)) placePile(seat);
        placeOwnRack();
        for (const Seat seat : otherSeats(kPlayers)) {
            // A finisher's tiles are placed from the hand he laid open instead. The user's own
            // rack stays in view even when he is the finisher, without the closing tile.
            if (!sight_.laidOpen || sight_.laidOpen->FPlayer != seat) placeClosedRack(seat);
        }
        if (sight_.laidOpen) placeFinishedHand(*sight_.laidOpen);
        return std::move(tiles_);
    }

private:
    void put(Tile tile, QPointF place, const QString& picture, Pose pose = Pose::Lying) {
        tiles_.push_back({tile.faceUp(), place, picture, pose});
    }

    /// The tile just put is the one that a drag from `source` has taken up.
    void liftIfDragged(Drag::Source source) {
        // Works on the last tile of the list, so it must follow directly on the put of the tile
        // that may be dragged. Before the pointer moves only the pose changes; afterwards the tile
        // is centred on the pointer.
        const auto& drag = sight_.drag;
        if (!drag || drag->moveblock != source) return;
        tiles_.back().pose = drag->moved ? Pose::Carried : Pose::Lifted;
        if (drag->moved) tiles_.back().place = tileAround(drag->pointer);
    }

    void placeStack(int stack) {
        int level = 0;
        for (const Tile tile : deal_.position().Talon2.at(stack)) {
            put(tile, Talon2Re(stack, level++), picture::kBack, deal_.ending() ? Pose::OutOfSight : Pose::Lying);
        }
        // The last tile put is the top one, which a draw takes. An empty stack has put nothing,
        // and the last tile of the list would then belong to something else.
        if (level > 0) liftIfDragged(DrawSource::stack(stack));
    }

    // The second tile shows while the top one is lifted off it, or is still on its way there.
    void placePile(Seat seat) {
        const Pile& pile = deal_.pileOf(seat);
        auto above = std::ssize(pile);
        // Counts the tiles still lying above: in a pile of five it runs 4, 3, 2, 1, 0, so just the
        // last two are in sight.
        for (const Tile tile : pile) {
            put(tile, Talon1Re(seat), picture::face(tile), --above < 2 ? Pose::Lying : Pose::OutOfSight);
        }
        // The user draws only from the pile of the seat before him.
        if (!pile.empty() && seat.next(kPlayers) == kOwnSeat) liftIfDragged(DrawSource::pile());
    }

    void placeOwnRack() {
        for (const Slot slot : kSlotsByRow) {
            const auto& tile = deal_.rackOf(kOwnSeat)[slot];
            if (!tile || isOwnClosingTile(sight_.laidOpen, slot)) continue;
            put(*tile, BoardRect(slot), picture::onRack(*tile, deal_.indicator()));
            liftIfDragged(slot);
        }
    }

    void placeClosedRack(Seat seat) {
        for (const Slot slot : kSlotsByRow) {
            const auto& tile = deal_.rackOf(seat)[slot];
            // The tiles share one spot, the middle of the closed rack, and stay hidden there.
            if (tile) put(*tile, tileAround(closedRack(seat).center()), picture::kBack, Pose::OutOfSight);
        }
    }

    void placeFinishedHand(const LaidOpen& finish) {
        for (const Slot slot : kSlotsByRow) {
            const auto& tile = finish.hand[slot];
            if (!tile) continue;
            put(*tile, slot == finish.FinnishBlock ? kFinishPlace : BoardRect(slot, kFinishTable),
                picture::face(*tile));
        }
    }

    const Sight& sight_;
    const Deal& deal_;
    std::vector<PlacedTile> tiles_;
};

}  // namespace

std::vector<PlacedTile> placeTiles(const Sight& sight) {
    return sight.deal ? Placer(sight).placeAll() : std::vector<PlacedTile>{};
}

}  // namespace velmora::okey
