#pragma once

#include <optional>

#include "games/table/boxed_label.h"

namespace velmora {

/// A seat's name, under a thin bar that shows its player's rating.
class NameTag : public BoxedLabel {
public:
    using BoxedLabel::BoxedLabel;

    /// Nothing hides the bar.
    void setRating(std::optional<int> rating);
    std::optional<int> rating() const { return rating_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    /// The green bar's share of the track: 1 fills it at a rating of 100.
    qreal greenShare() const;

    std::optional<int> rating_;
};

}  // namespace velmora
