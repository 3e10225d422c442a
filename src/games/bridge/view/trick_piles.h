#pragma once

#include <array>
#include <memory>
#include <span>

#include "games/bridge/rules/deal.h"
#include "ui/picture_item.h"

namespace velmora::bridge {

/// The collected tricks, face down in a row: ours upright and theirs crosswise, as players lay them.
class TrickPiles {
public:
    TrickPiles(Assets& assets, QGraphicsItem& parent);

    /// `takers` has the side that took each trick, and `back` is the picture of a card's back.
    void draw(std::span<const Side> takers, const QString& back);

    /// What the pile of a trick, counted from 1, covers; empty while there is none.
    QRectF area(int trick) const;

private:
    /// One pile for each trick.
    std::array<std::unique_ptr<PictureItem>, kTricks> raceArray_;
};

}  // namespace velmora::bridge
