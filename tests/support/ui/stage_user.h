#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QStringList>

#include "ui/stage_view.h"
#include "ui/window_basic.h"

namespace velmora::test {

/// Where a point of a control on the stage is, in stage pixels; by default its centre.
QPointF stagePoint(const QWidget& control);
QPointF stagePoint(const QWidget& control, QPoint point);

/// A window's first visible button with this label, or null.
QAbstractButton* findButton(const WindowBasic& window, const QString& label);

/// The texts of a window's visible labels, in the order in which they were made.
QStringList labelsOf(const WindowBasic& window);

/// Works a stage as a user does, through its view, so that covers and whatever else is in the way count.
/// Points are in stage pixels.
class StageUser {
public:
    /// Shows the view and gives it the keyboard.
    explicit StageUser(StageView& view);

    void moveTo(QPointF point);
    void press(QPointF point);
    void release(QPointF point);
    void click(QPointF point);
    void click(const QWidget& control) { click(stagePoint(control)); }
    void click(const QGraphicsItem& item) { click(item.sceneBoundingRect().center()); }
    /// Throws if the window has no such button. The close button is "X".
    void click(const WindowBasic& window, const QString& buttonLabel);
    /// Two clicks, of which Qt reports the second as a double click.
    void doubleClick(QPointF point);
    /// Turns the wheel; positive notches scroll down.
    void scroll(QPointF point, int notches);

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void type(const QString& text);

    /// What the screen shows of the stage.
    QImage screenshot();
    /// The whole window, with the bands beside the stage.
    QImage windowShot();

private:
    void send(QEvent::Type type, QPointF point);

    StageView& view_;
    bool down_ = false;
};

}  // namespace velmora::test
