/*
 * Keeps the point of each slot and steps the one flying card towards its target. BeginMove starts
 * a flight, repeated MoveCard calls carry it on, and land() ends it on the exact target.
 */
#include "games/cards/card_places.h"

#include <algorithm>
#include <cmath>

namespace velmora {

void CardPlaces::gather(QPointF deck) {
    points_.fill(deck);
    flying_ = false;
    slot_ = 0;
}

CardPlaces CardPlaces::fromHost(std::span<const QPointF> handPoints, int lastSlot, QPointF deck,
                                const std::function<QPointF(int slot)>& rest, std::optional<int> flying) {
    const auto pointOf = [&](int slot) { return handPoints[static_cast<std::size_t>(slot - 1)]; };
    const auto inHand = [&](int slot) { return slot <= static_cast<int>(handPoints.size()); };
    CardPlaces places;
    places.gather(deck);
    for (int slot = 1; slot <= lastSlot; ++slot) {
        // A slot in the span whose point is the deck has not been dealt and stays there; slots
        // past the span go to their rest.
        if (!inHand(slot) || pointOf(slot) != deck) places.place(slot, rest(slot));
    }
    if (flying) places.BeginMove(inHand(*flying) ? pointOf(*flying) : rest(*flying), rest(*flying), *flying);
    return places;
}

void CardPlaces::BeginMove(QPointF from, QPointF to, int slot) {
    if (flying_) land();
    place(slot, from);
    slot_ = slot;
    target_ = to;
    flying_ = true;
}

bool CardPlaces::MoveCard(int step) {
    if (!flying_) return false;

    const QPointF way = target_ - CardsPoint(slot_);
    const qreal distance = std::max(std::abs(way.x()), std::abs(way.y()));
    // With step 10, a way of 21 still moves and leaves 11, while a way of 20 lands at once. A way
    // of 0 lands here too, so the division below never meets it.
    if (step <= 0 || distance - step < step + 1) {
        land();
        return true;
    }
    place(slot_, CardsPoint(slot_) + way * (step / distance));
    return false;
}

void CardPlaces::land() {
    place(slot_, target_);
    flying_ = false;
}

}  // namespace velmora
