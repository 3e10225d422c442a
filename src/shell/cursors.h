#pragma once

#include <QWidget>

#include "games/api/cursor.h"
#include "ui/ui_context.h"

namespace velmora {

/// Sets the pointer's picture. On a phone it never does.
class Cursors {
public:
    /// `surface` is the widget that shows the stage.
    Cursors(const UiContext& ui, QWidget& surface) : ui_(ui), surface_(surface) {}

    void ChangeCursor(Cursor cursor = Cursor::Arrow);

    /// The cursor that was set last; the system pointer that stands in for it meanwhile does not count.
    Cursor currentCursor() const { return current_; }

    /// From the one call to the other the hand shows, whatever else is asked for: for banners and icons.
    void btnHandOver();
    void btnHandOut();

private:
    void show(Cursor cursor);

    UiContext ui_;
    QWidget& surface_;
    Cursor current_ = Cursor::Arrow;
    Cursor shown_ = Cursor::Arrow;
    bool overBanner_ = false;
};

}  // namespace velmora
