/*
 * Paints the button in layers and lets a tween move hover_ between 0 and 1. The pointer's coming
 * and going start the tween, each step stores the value and asks for a repaint, and paintEvent
 * uses it as the opacity of the second colour.
 */
#include "ui/button_basic.h"

#include <QPainter>

#include "core/log.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kRadius = 3;

}  // namespace

ButtonBasic::ButtonBasic(Clock& clock, QSize size, const QString& label, const ButtonBasicStyle& style, QWidget* parent)
    : QAbstractButton(parent), label_(label), style_(style), hoverFade_(clock) {
    // Qt reads a single "&" as a shortcut mark, so its text gets them doubled, while label_ keeps
    // the plain text for painting.
    setText(QString(label).replace('&', "&&"));
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    if (style.btnMode_) setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, this, [this] {
        // A copy is run, so a handler that replaces onPress does not destroy the function it is
        // in.
        if (onPress) guarded("ButtonBasic", std::function(onPress));
    });
}

void ButtonBasic::paintLabel(QPainter& painter, const QRectF& face) {
    drawFittedText(painter, face.adjusted(1, 0, -1, 0), Qt::AlignCenter, label_);
}

void ButtonBasic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The far sides leave room for the shadow: at a width of 100 the face ends at 98.5 and the
    // raised shadow at 99.9.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5);
    const auto fill = [&](const QRectF& area, QColor color, qreal opacity) {
        color.setAlphaF(static_cast<float>(opacity));
        painter.setBrush(color);
        painter.drawRoundedRect(area, kRadius, kRadius);
    };

    painter.setPen(Qt::NoPen);
    const qreal lift = isDown() ? 0.7 : 1.4;
    fill(face.translated(lift, lift), Qt::black, 0.25);
    painter.setPen(style_.normalBorder_);
    fill(face, style_.normalStateColor_, 1);
    fill(face, style_.overStateColor_, hover_);

    // The default over colour has a grey value of 219, so its label stays dark.
    const bool darkFace = hover_ > 0.5 && qGray(style_.overStateColor_.rgb()) < 150;
    painter.setPen(darkFace ? Qt::white : colors::kText);
    paintLabel(painter, face);

    painter.setPen(Qt::NoPen);
    if (!isEnabled()) fill(face, QColor(0xE5, 0xE5, 0xE5), 0.8);
}

void ButtonBasic::enterEvent(QEnterEvent*) {
    if (isEnabled()) fadeHover(1);
}

void ButtonBasic::leaveEvent(QEvent*) {
    // Not tied to isEnabled(), so a button disabled under the pointer still fades back.
    fadeHover(0);
}

// Qt would count dragging out and in again as another press.
void ButtonBasic::mouseMoveEvent(QMouseEvent*) {}

void ButtonBasic::fadeHover(qreal to) {
    hoverFade_.run(hover_, to, kFadeTime, [this](qreal value) {
        hover_ = value;
        update();
    });
}

}  // namespace velmora
