#pragma once

#include <QWidget>

#include "games/api/cursor.h"
#include "ui/ui_context.h"
#include "windows/api/hand_cursor.h"

namespace velmora {

/// Sets the pointer's picture. On a phone it never does.
class Cursors final : public HandCursor {
public:
    /// `surface` is the widget that shows the stage.
    Cursors(const UiContext& ui, QWidget& surface) : ui_(ui), surface_(surface) {}

    void ChangeCursor(Cursor cursor = Cursor::Arrow);

    /// The cursor that was set last; the system pointer that stands in for it meanwhile does not count.
    Cursor currentCursor() const { return current_; }

    void btnHandOver() override;
    void btnHandOut() override;

private:
    void show(Cursor cursor);

    UiContext ui_;
    QWidget& surface_;
    Cursor current_ = Cursor::Arrow;
    Cursor shown_ = Cursor::Arrow;
    bool overBanner_ = false;
};

}  // namespace velmora
