#include "ui/components_group.h"

#include <QPainter>
#include <algorithm>

#include "ui/text_format.h"

namespace velmora {
namespace {

/// What lies outside the frame: the upper half of the label, and the light line that makes the frame look engraved.
constexpr QMargins kOverhang{0, 8, 2, 2};
constexpr int kLabelStart = 20;

}  // namespace

ComponentsGroup::ComponentsGroup(const QString& label, QWidget* parent)
    : QWidget(parent), label_(label), inside_(new QWidget(this)) {
    lower();  // Controls that only stand over the frame must still get their presses.
}

void ComponentsGroup::setFrame(const QRect& frame) {
    setGeometry(frame + kOverhang);
    inside_->setGeometry(rect() - kOverhang);
}

void ComponentsGroup::setLabel(const QString& label) {
    label_ = label;
    update();
}

QSize ComponentsGroup::sizeHint() const {
    return inside_->sizeHint().expandedTo({0, 0}).grownBy(kOverhang);
}

void ComponentsGroup::resizeEvent(QResizeEvent*) {
    inside_->setGeometry(rect() - kOverhang);
}

void ComponentsGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(textFormat(font().pixelSize() * 10.0 / kMainTextSize));
    const qreal labelWidth = std::min<qreal>(textWidth(painter.font(), label_), width() - kLabelStart - 12);
    const QRectF labelRoom(kLabelStart + 2, 0, labelWidth, 2 * kOverhang.top());
    painter.setPen(palette().color(QPalette::WindowText));
    drawFittedText(painter, labelRoom, Qt::AlignVCenter, label_);

    if (!label_.isEmpty()) painter.setClipRegion(QRegion(rect()) - labelRoom.adjusted(-2, 0, 2, 0).toRect());
    const QRectF frame = QRectF(rect() - kOverhang).translated(0.5, 0.5);
    painter.setPen(QColor(0xFF, 0xFE, 0xFF));
    painter.drawRoundedRect(frame.translated(1, 1), 4, 4);
    painter.setPen(QColor(0x9E, 0x9D, 0xA2));
    painter.drawRoundedRect(frame, 4, 4);
}

}  // namespace velmora
