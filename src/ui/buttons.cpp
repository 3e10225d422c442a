/*
 * Gives push buttons, check boxes and radio buttons a common look while Qt keeps their state and
 * signals. Labels are stored through setLabel and read back through labelOf, so the drawing and
 * the measuring work on the plain text. The check box and the radio button share choiceSize for
 * their size and beginChoice for the label, pen and brush, and then add only their own mark.
 */
#include "ui/buttons.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

#include "core/log.h"
#include "ui/look.h"
#include "ui/marks.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr int kMarkSide = 14;
constexpr int kLabelStart = kMarkSide + 6;

QSize choiceSize(const QAbstractButton& button) {
    // Rounded up so that the label is not squeezed: a text 40.2 wide gives 20 + 41 = 61.
    return {kLabelStart + static_cast<int>(std::ceil(textWidth(button.font(), labelOf(button)))), 20};
}

/// Draws the label of a check box or a radio button, and readies the painter for its mark, whose place it returns.
QRectF beginChoice(QPainter& painter, const QAbstractButton& button) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(button.palette().color(QPalette::WindowText));
    drawFittedText(painter, button.rect().adjusted(kLabelStart, 0, 0, 0), Qt::AlignVCenter, labelOf(button));

    // Set after the label is drawn, so that only the mark fades on a disabled button.
    if (!button.isEnabled()) painter.setOpacity(0.45);
    painter.setPen(button.isChecked() || button.underMouse() ? colors::kAccent : colors::kOutline.darker(125));
    painter.setBrush(button.isChecked() ? colors::kAccent : Qt::white);
    // A mark that stands alone is what the user aims at, so it takes the middle of the area that answers. One with a
    // label, or with a picture laid into the button beside it, keeps to the start.
    const bool alone = button.text().isEmpty() && button.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
    const int left = alone ? (button.width() - kMarkSide) / 2 : 1;
    const int top = (button.height() - kMarkSide) / 2;
    // The half pixel puts a one-pixel outline on whole pixels. At a height of 20 the top is 3, and
    // the outline runs from 3.5 to 16.5, which covers 14 pixels.
    return {left + 0.5, top + 0.5, kMarkSide - 1, kMarkSide - 1};
}

}  // namespace

QString labelOf(const QAbstractButton& button) {
    return button.text().replace("&&", "&");
}

void setLabel(QAbstractButton& button, const QString& label) {
    // "Q&A" is stored as "Q&&A", since Qt would take a single "&" for a shortcut mark and hide it.
    button.setText(QString(label).replace('&', "&&"));
}

PushButton::PushButton(const QString& label, std::function<void()> action, Trigger trigger, QWidget* parent)
    : QPushButton(parent), trigger_(trigger) {
    setLabel(*this, label);
    setFocusPolicy(Qt::NoFocus);
    // Without an action nothing is connected, and the signals are left to the caller.
    if (!action) return;
    const auto act = [action = std::move(action)] { guarded("PushButton", action); };
    if (trigger == Trigger::Press) {
        connect(this, &QPushButton::pressed, this, act);
    } else {
        connect(this, &QPushButton::clicked, this, act);
    }
}

void PushButton::setPrimary(bool primary) {
    setProperty("primary", primary);
    // A style that goes by the property looks at it when it polishes the button. One not yet
    // polished needs no call, as Qt polishes it before it is first shown.
    if (testAttribute(Qt::WA_WState_Polished)) style()->polish(this);
    update();
}

void PushButton::setTextColor(QColor color) {
    textColor_ = color;
    update();
}

QColor PushButton::textColor() const {
    // Disabled grey wins over a colour that was set, and that one wins over the white of a primary
    // button.
    if (!isEnabled()) return colors::kDisabledText;
    return textColor_.value_or(property("primary").toBool() ? Qt::white : colors::kText);
}

void PushButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the button itself; its own label would lie under the fitted one.
    option.text.clear();
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(textColor());
    drawFittedText(painter, rect().adjusted(4, 0, -4, 0), Qt::AlignCenter, labelOf(*this));
}

// Qt would count dragging out and in again as another press.
void PushButton::mouseMoveEvent(QMouseEvent* event) {
    // A button that acts on the click needs these moves, for Qt uses them to cancel a press
    // dragged outside.
    if (trigger_ == Trigger::Click) QPushButton::mouseMoveEvent(event);
}

CheckBox::CheckBox(const QString& label, QWidget* parent) : QCheckBox(parent) {
    setLabel(*this, label);
    setFocusPolicy(Qt::NoFocus);
}

QSize CheckBox::sizeHint() const {
    return choiceSize(*this);
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This also leaves the painter with the pen and brush that the box is drawn with.
    const QRectF box = beginChoice(painter, *this);
    painter.drawRoundedRect(box, 3, 3);
    if (isChecked()) drawTick(painter, box.adjusted(2, 2, -2, -2), Qt::white);
}

RadioButton::RadioButton(const QString& label, QWidget* parent) : QRadioButton(parent) {
    setLabel(*this, label);
    setFocusPolicy(Qt::NoFocus);
}

QSize RadioButton::sizeHint() const {
    return choiceSize(*this);
}

void RadioButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF ring = beginChoice(painter, *this);
    painter.drawEllipse(ring);
    if (!isChecked()) return;
    // Without this the accent outline would eat into the white dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(ring.center(), 2.75, 2.75);
}

}  // namespace velmora
