#include "ui/combo_box.h"

#include <QAbstractItemView>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "ui/look.h"
#include "ui/marks.h"
#include "ui/row_delegate.h"

namespace velmora {
namespace {

constexpr int kRowHeight = 22;
constexpr int kListFrame = 2;

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new RowDelegate(kRowHeight, this));
}

// Qt fits the list to the desktop and knows nothing of the window's scale, so it is placed again here.
void ComboBox::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    QGraphicsProxyWidget* list = popup->graphicsProxyWidget();
    if (!list || !list->scene() || !list->parentItem()) return;

    const QRectF stage = list->parentItem()->mapRectFromScene(list->scene()->sceneRect());
    const QRectF box(mapTo(window(), QPoint()), size());
    const qreal wanted = std::min(count(), maxVisibleItems()) * kRowHeight + kListFrame;
    const qreal below = stage.bottom() - box.bottom();
    const qreal above = box.top() - stage.top();
    const bool downward = wanted <= below || below >= above;
    const int listHeight = static_cast<int>(std::min(wanted, downward ? below : above));
    popup->resize(width(), listHeight);
    list->setPos(box.left(), downward ? box.bottom() : box.top() - listHeight);
    view()->scrollTo(view()->currentIndex());
}

void ComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    drawChevron(painter, {width() - 10.0, height() / 2.0}, Qt::DownArrow,
                isEnabled() ? colors::kBrandDark : colors::kDisabledText);
}

// A choice can change the game or the server, which a passing turn of the wheel should not.
void ComboBox::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

}  // namespace velmora
