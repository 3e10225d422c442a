#include "games/bridge/view/trick_piles.h"

#include "games/bridge/view/layout.h"

namespace velmora::bridge {

TrickPiles::TrickPiles(Assets& assets, QGraphicsItem& parent) {
    for (auto& pile : raceArray_) {
        pile = std::make_unique<PictureItem>(assets, QString(), &parent);
        pile->setSize(kCardSize);
        pile->hide();
    }
}

void TrickPiles::draw(std::span<const Side> takers, const QString& back) {
    for (int index = 0; index < kTricks; ++index) {
        PictureItem& pile = *raceArray_.at(index);
        const bool taken = index < std::ssize(takers);
        pile.setVisible(taken);
        if (!taken) continue;

        const bool turned = takers[index] == Side::Them;
        if (pile.path() != back) pile.setPicture(back);
        // Qt repaints an item on every setRotation(), even to the angle that it has.
        if (const qreal angle = turned ? 90 : 0; pile.rotation() != angle) pile.setRotation(angle);
        // It turns about its top left corner, which so becomes the top right one.
        pile.setPos(Vzeti(takers[index], index + 1) + QPointF(turned ? kCardSize.height() : 0, 0));
    }
}

QRectF TrickPiles::area(int trick) const {
    const PictureItem& pile = *raceArray_.at(trick - 1);
    return pile.isVisibleTo(pile.parentItem()) ? pile.mapRectToParent(pile.boundingRect()) : QRectF();
}

}  // namespace velmora::bridge
