#pragma once

#include <QRectF>
#include <array>
#include <functional>
#include <optional>
#include <span>

namespace velmora {

inline constexpr QSizeF kCardSize{57, 80};

/// Whether a point lies on a card, not counting its edge: no point is then on two cards that lie side by side.
inline bool onCard(QPointF corner, QPointF point) {
    const QPointF inside = point - corner;
    return inside.x() > 0 && inside.x() < kCardSize.width() && inside.y() > 0 && inside.y() < kCardSize.height();
}

/// Where the card of each slot is, and the one card that is flying. This is game state: a table waits for a flight
/// to end, and a watcher is told of it. What the slots are is each game's business.
class CardPlaces {
public:
    /// Slots 0 to 56: by custom the deck, 52 cards and the four of a trick.
    static constexpr int kSlots = 57;

    /// The top left corner of a slot's card at this moment.
    QPointF CardsPoint(int slot) const { return points_.at(static_cast<std::size_t>(slot)); }
    void place(int slot, QPointF point) { points_.at(static_cast<std::size_t>(slot)) = point; }

    /// Puts every card on the deck, the flying one too.
    void gather(QPointF deck);

    /// The places that a host tells a new watcher of. `handPoints` holds the points of slots 1 onwards, but says only
    /// which cards have left the deck and where the flying one starts: every other card up to `lastSlot` lies at rest.
    static CardPlaces fromHost(std::span<const QPointF> handPoints, int lastSlot, QPointF deck,
                               const std::function<QPointF(int slot)>& rest, std::optional<int> flying);

    /// Sends a slot's card on its way. A card that is still flying arrives at once.
    void BeginMove(QPointF from, QPointF to, int slot);

    /// Moves the flying card `step` units along the longer axis of its way. It lands, and the answer is true, once it
    /// is no more than another step away.
    bool MoveCard(int step);

    /// A card is flying.
    bool Move() const { return flying_; }
    /// The slot that flies, or flew last.
    int Mcard() const { return slot_; }

private:
    void land();

    std::array<QPointF, kSlots> points_{};
    bool flying_ = false;
    int slot_ = 0;
    QPointF target_;
};

}  // namespace velmora
