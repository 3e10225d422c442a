/*
 * Draws the cards of a table as graphics items and glides them to where the game says they lie. An
 * item is made at a card's first put() and then kept, hidden or shown. Its `place` is the goal and
 * its pos() is what is seen; glide(), run by the frame timer, closes the gap, while skipGlide()
 * and keepInLine() change pos() directly and so need `place` set first.
 */
#include "games/cards/card_layer.h"

#include <QPainter>

#include "games/cards/card_places.h"
#include "ui/picture_item.h"

namespace velmora {
namespace {

constexpr qreal kCorner = 4;
/// The share of its remaining way that a card covers in a frame: it has all but arrived after 120 ms.
constexpr qreal kGlideShare = 0.38;

// The two of suit number 1 gets 0, and the ace of suit number 4 gets 3 * 13 + 12 = 51, the last
// index.
std::size_t indexOf(Card card) {
    return static_cast<std::size_t>((number(card.suit) - 1) * 13 + number(card.rank) - number(Rank::Two));
}

}  // namespace

CardItem::CardItem(Assets& assets, const CardSet& set, Card card, QGraphicsItem* parent)
    : QGraphicsItem(parent), assets_(assets), set_(set), card_(card) {
    setAcceptedMouseButtons(Qt::NoButton);
    hide();
}

void CardItem::setFacing(Facing facing) {
    if (std::exchange(facing_, facing) != facing) update();
}

QString CardItem::picture() const {
    return facing_ == Facing::Down ? set_.back : set_.faces.picture(card_);
}

QRectF CardItem::boundingRect() const {
    // Larger than the card, as the shadow falls outside it and Qt expects an item to paint within
    // this rectangle.
    return QRectF({}, kCardSize).adjusted(-1, -1, 2, 3);
}

void CardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF card({}, kCardSize);
    // Faint, since the shadows of a whole pile add up.
    drawShadow(*painter, card.adjusted(-0.5, 0, 1, 1.5), kCorner + 1, QColor(0, 0, 0, 46));
    drawPicture(*painter, assets_, picture(), card);

    if (facing_ != Facing::Selected) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The difference with white inverts each colour channel: 255 becomes 0.
    painter->setCompositionMode(QPainter::CompositionMode_Difference);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(card, kCorner, kCorner);
    painter->restore();
}

CardLayer::CardLayer(Assets& assets, Clock& clock, QGraphicsItem& parent)
    : assets_(assets), parent_(parent), frames_(clock, [this] { glide(); }) {}

void CardLayer::setCardSet(CardSet set) {
    set_ = std::move(set);
    // The items hold a reference to set_, so a repaint is enough to show the new pictures.
    for (const auto& item : items_) {
        if (item) item->update();
    }
}

void CardLayer::begin() {
    drawn_.fill(false);
    height_ = 0;
}

void CardLayer::put(Card card, QPointF place, Facing facing) {
    auto& item = items_.at(indexOf(card));
    if (!item) item = std::make_unique<CardItem>(assets_, set_, card, &parent_);
    drawn_.at(indexOf(card)) = true;

    item->place = place;
    item->setFacing(facing);
    item->setZValue(++height_);
    // A card that was hidden appears at its place without a glide. isVisibleTo() leaves the
    // parent's own visibility out of the question.
    if (!item->isVisibleTo(&parent_)) {
        item->setPos(place);
        item->show();
    } else if (item->pos() != place && !frames_.running()) {
        frames_.start(kFrame);
    }
}

void CardLayer::end() {
    for (std::size_t index = 0; index < kPackSize; ++index) {
        if (items_[index] && !drawn_[index]) items_[index]->hide();
    }
}

void CardLayer::skipGlide(Card card) {
    if (const auto& item = items_.at(indexOf(card))) item->setPos(item->place);
}

// Shares the present positions out anew: the back nearest the head of the row goes to its first
// card, and so on. With the head at x 0, backs at 100, 0 and 40 become 0, 40 and 100. Each card of
// the row must have had a put() before, so that its item exists.
void CardLayer::keepInLine(std::span<const Card> row) {
    if (row.empty()) return;
    std::vector<QPointF> backs;
    for (const Card card : row) backs.push_back(items_.at(indexOf(card))->pos());

    const QPointF head = items_.at(indexOf(row.front()))->place;
    std::ranges::sort(backs, {}, [head](QPointF back) { return (back - head).manhattanLength(); });
    for (std::size_t index = 0; index < row.size(); ++index) items_.at(indexOf(row[index]))->setPos(backs[index]);
}

const CardItem* CardLayer::shown(Card card) const {
    return drawn_.at(indexOf(card)) ? items_[indexOf(card)].get() : nullptr;
}

void CardLayer::glide() {
    bool moving = false;
    for (const auto& item : items_) {
        if (!item || item->pos() == item->place) continue;
        const QPointF way = item->place - item->pos();
        const bool arrives = way.manhattanLength() < 1.5;
        // From 100 units away a card moves 38, then 23.56 of the 62 left. The steps keep
        // shrinking, so the last bit under 1.5 is jumped to end the glide.
        item->setPos(arrives ? item->place : item->pos() + way * kGlideShare);
        moving = moving || !arrives;
    }
    if (!moving) frames_.stop();
}

}  // namespace velmora
