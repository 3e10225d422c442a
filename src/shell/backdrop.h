#pragma once

#include "core/launch_parameters.h"
#include "ui/picture_item.h"
#include "ui/preloader.h"
#include "ui/ui_context.h"

namespace velmora {

/// The room in which every game is played, where on the stage its table stands, and the loading bar over it.
class Backdrop {
public:
    Backdrop(const UiContext& ui, const Affiliate& affiliate);

    /// The top left corner of the background picture.
    QPointF origin() const { return background_.pos(); }

    /// Gives an item the place and the scale of the point `at` of the table.
    void placeOnTable(QGraphicsItem& item, QPointF at = {}) const;

    QPointF toTable(QPointF onStage) const { return (onStage - origin()) / scale_ - screenPos_; }
    QPointF fromTable(QPointF onTable) const { return origin() + (screenPos_ + onTable) * scale_; }
    qreal tableScale() const { return scale_; }

    Preloader& preloader() { return preloader_; }

    /// Fades the room in from nothing, as it does from the start.
    void fadeIn();

private:
    qreal scale_;
    QPointF screenPos_;
    PictureItem background_;
    Tween fade_;
    Preloader preloader_;
    Lifetime life_;
};

}  // namespace velmora
