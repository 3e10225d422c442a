#pragma once

#include "ui/avatar.h"
#include "ui/picture_item.h"

namespace velmora {

/// A user's picture in its frame. The widget itself takes the presses.
class FramedAvatar final : public PictureWidget {
public:
    FramedAvatar(QWidget* parent, QPoint topLeft, Assets& assets, Web& web);

    /// Shows the stand-in for that sex, and then the picture at `address`, if there is one.
    void showUser(int sex, const QString& address);
    void showNobody();

private:
    PictureWidget* face_;
    AvatarLoader loader_;
};

}  // namespace velmora
