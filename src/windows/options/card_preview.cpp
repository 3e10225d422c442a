/*
 * Paints one card in layers: the frame if it is selected, then the picture, inverted while
 * pressed, and the name, shortened to fit. The setters store a value and ask for a repaint, so
 * paintEvent() is where the state comes together.
 */
#include "windows/options/card_preview.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/picture_item.h"

namespace velmora {
namespace {

constexpr QRect kCard(10, 5, 57, 80);
constexpr QRect kName(0, 90, CardPreview::kSize.width(), 14);
constexpr QColor kFrame{0x00, 0x00, 0x64};
constexpr int kNameSize = 9;

}  // namespace

CardPreview::CardPreview(Assets& assets, QString picture, QString name, QWidget* parent)
    : QWidget(parent), assets_(assets), picture_(std::move(picture)), name_(std::move(name)) {
    resize(kSize);
}

void CardPreview::setOpacity(qreal opacity) {
    opacity_ = opacity;
    update();
}

void CardPreview::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void CardPreview::setPressed(bool pressed) {
    pressed_ = pressed;
    update();
}

void CardPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (selected_) {
        // The frame is drawn before the opacity is set, so it shows in full while the card fades.
        // It ends at 5 + 80 + 3 + 1 = 89, just above the name at 90.
        painter.setPen(QPen(kFrame, 2));
        painter.drawRect(kCard.adjusted(-3, -3, 3, 3));
    }

    painter.setOpacity(opacity_);
    if (pressed_) {
        QImage inverted = assets_.picture(picture_, kCard.size() * 2).toImage();
        // Only the colours are inverted, so transparent parts stay transparent.
        inverted.invertPixels();
        painter.drawImage(kCard, inverted);
    } else {
        drawPicture(painter, assets_, picture_, kCard);
    }

    QFont small = font();
    small.setPixelSize(kNameSize);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(kName, Qt::AlignCenter, painter.fontMetrics().elidedText(name_, Qt::ElideRight, kName.width()));
}

void CardPreview::mousePressEvent(QMouseEvent* event) {
    // Without onPress, or on the margin or the name, a press does nothing.
    if (!onPress || !kCard.contains(event->pos())) return;
    setPressed(true);
    onPress();
}

void CardPreview::mouseMoveEvent(QMouseEvent* event) {
    // Dragging off the card only ends the inverted look; onPress has run already.
    if (pressed_ && !kCard.contains(event->pos())) setPressed(false);
}

}  // namespace velmora
