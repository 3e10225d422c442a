#pragma once

#include <QGraphicsItem>
#include <array>
#include <memory>
#include <span>

#include "core/clock.h"
#include "games/cards/card_sets.h"

namespace velmora {

/// How a card lies.
enum class Facing {
    Down,
    Up,
    Selected,  ///< Face up, in inverted colours.
};

constexpr Facing faceUpIf(bool up) {
    return up ? Facing::Up : Facing::Down;
}

/// One card of the pack. It knows which card it is, so it looks right in any card set.
class CardItem : public QGraphicsItem {
public:
    CardItem(Assets& assets, const CardSet& set, Card card, QGraphicsItem* parent);

    Facing facing() const { return facing_; }
    void setFacing(Facing facing);

    /// The asset that shows now.
    QString picture() const;

    /// Where the card lies by the game's state; the item may still be on its way there.
    QPointF place;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Assets& assets_;
    const CardSet& set_;
    Card card_;
    Facing facing_ = Facing::Down;
};

/// The cards on a table. A game says where every card in sight lies, each time that it draws; a card that lay
/// elsewhere before glides over, so that dealing, playing, sorting and closing a gap all move smoothly.
class CardLayer {
public:
    CardLayer(Assets& assets, Clock& clock, QGraphicsItem& parent);

    const CardSet& cardSet() const { return set_; }
    void setCardSet(CardSet set);

    /// A drawing is begin(), put() for each card from the bottom up, and end(), which hides the others.
    void begin();
    void put(Card card, QPointF place, Facing facing);
    void end();

    /// After put(): the card is at its place at once. A hidden hand that was seen being sorted would give itself away.
    void skipGlide(Card card);
    /// The same for a hidden row that takes cards in during play: its backs go on gliding, but none passes another.
    void keepInLine(std::span<const Card> row);

    /// Null while the card is out of sight.
    const CardItem* shown(Card card) const;

private:
    static constexpr std::size_t kPackSize = 52;

    void glide();

    Assets& assets_;
    QGraphicsItem& parent_;
    CardSet set_;
    std::array<std::unique_ptr<CardItem>, kPackSize> items_;
    std::array<bool, kPackSize> drawn_{};
    int height_ = 0;
    Timer frames_;
};

}  // namespace velmora
