#pragma once

#include "ui/picture_item.h"

namespace velmora::sergeant_major {

enum class ButtonLook { Normal, Hovered, Pressed };

/// The button on the table that ends the user's talon exchange.
class StartButton {
public:
    StartButton(Assets& assets, QGraphicsItem& parent);

    /// Without a look it is hidden.
    void draw(std::optional<ButtonLook> look);

    /// The asset that shows now; empty while it is hidden.
    const QString& picture() const { return item_.path(); }

private:
    PictureItem item_;
};

}  // namespace velmora::sergeant_major
