/*
 * Paints one row of a menu panel, fades its highlight under the pointer and hands a press to the
 * callback it was built with. A grey row passes its presses on too; DropdownMenu::itemPressed()
 * checks the active state. The row starts without label or width, so setLabel() has to come before
 * originalWidth() is asked, and place() then fixes number, position and width.
 */
#include "ui/dropdown_element.h"

#include <QPainter>

#include "core/log.h"
#include "ui/look.h"
#include "ui/marks.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kShortcutGap = 15;
constexpr qreal kRightMargin = 5;

}  // namespace

DropdownElement::DropdownElement(const MenuStyle& style, MenuItemDefinition definition, Command onPress,
                                 QGraphicsItem* parent)
    : QGraphicsItem(parent),
      style_(style),
      definition_(std::move(definition)),
      onPress_(std::move(onPress)),
      font_(textFormat(1.1 * style.stage.mainTextSize())),
      highlightFade_(style.clock) {
    setAcceptHoverEvents(true);
    // A stored 1 can only add a tick: with 0 or nothing stored, the definition's own tick stands.
    if (style.profile.GetProfileInt(profileKey(), 0) == 1) definition_.tick = true;
}

void DropdownElement::setLabel(const QString& label) {
    label_ = definition_.directCommand ? label : label + "...";
    update();
}

void DropdownElement::setActive(bool active) {
    definition_.active = active;
    update();
}

// The tick of a grey item is not the user's choice, so it is not stored.
void DropdownElement::tickCheck(bool ticked) {
    definition_.tick = ticked;
    // Unticking is stored even for a grey item; only ticking one leaves the stored value alone.
    if (!ticked || getActive()) style_.profile.WriteProfileInt(profileKey(), ticked ? 1 : 0);
    update();
}

qreal DropdownElement::labelStart() const {
    return 20 * style_.stage.textScale();
}

qreal DropdownElement::originalWidth() const {
    // At a text scale of 1, a label 60 wide and a shortcut 30 wide give 20 + 60 + 15 + 30 + 5 =
    // 130.
    return labelStart() + textWidth(font_, label_) + kShortcutGap + textWidth(font_, definition_.shortcut) +
           kRightMargin;
}

void DropdownElement::place(int number, QPointF position, qreal width) {
    // boundingRect() depends on width_, so the scene has to be told before it changes.
    prepareGeometryChange();
    number_ = number;
    width_ = width;
    setPos(position);
}

void DropdownElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QColor highlight = MenuStyle::kBorder;
    highlight.setAlphaF(static_cast<float>(highlight_));
    painter->setPen(Qt::NoPen);
    painter->setBrush(highlight);
    painter->drawRoundedRect(boundingRect().adjusted(2, 2, -2, -1), 3, 3);

    if (definition_.line) painter->fillRect(QRectF(2, 0, width_ - 6, 1), QColor(0x99, 0x99, 0x99));
    if (getIsTicket()) {
        QColor color = colors::kBrandDark;
        color.setAlphaF(getActive() ? 1.0F : 0.2F);
        // At a text scale of 1.5 labelStart() is 30 and the tick spans 9 to 24, which leaves 6
        // before the label.
        const qreal side = labelStart() / 2;
        drawTick(*painter, {side * 0.6, (style_.height - side) / 2, side, side}, color);
    }

    const QRectF room = boundingRect().adjusted(labelStart(), 0, -kRightMargin, 0);
    painter->setFont(font_);
    painter->setPen(getActive() ? colors::kText : MenuStyle::kInactiveText);
    drawFittedText(*painter, room, Qt::AlignLeft | Qt::AlignVCenter, label_);
    drawFittedText(*painter, room, Qt::AlignRight | Qt::AlignVCenter, definition_.shortcut);
}

void DropdownElement::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    fadeHighlight(1);
}

void DropdownElement::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    fadeHighlight(0);
}

void DropdownElement::mousePressEvent(QGraphicsSceneMouseEvent*) {
    guarded("DropdownMenu :: command", [this] { onPress_(*this); });
}

void DropdownElement::fadeHighlight(qreal to) {
    highlightFade_.run(highlight_, to, kFadeTime, [this](qreal value) {
        highlight_ = value;
        update();
    });
}

void DropdownElement::clearHighlight() {
    // A fade still running would overwrite the 0 at its next step.
    highlightFade_.stop();
    highlight_ = 0;
    update();
}

}  // namespace velmora
