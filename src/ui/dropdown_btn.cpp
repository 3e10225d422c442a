/*
 * Draws one heading of a menu and slides its panel of items in and out from behind a clipping
 * mask. Hovers and presses are only passed on through the callbacks, so it is the owner who
 * decides when to open or close. changeLng() sets the labels and the heading's width, and
 * layOutPanel() then arranges the items by their widths; it has to be called again when items or
 * labels change. The open state is shared by the highlight, which stays lit while the panel is
 * open, and by the items, whose presses count only then.
 */
#include "ui/dropdown_btn.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/look.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kLabelPadding = 16;

// For whole numbers above zero: 7 divided by 3 gives (7 + 3 - 1) / 3 = 3.
int dividedRoundingUp(int number, int by) {
    return (number + by - 1) / by;
}

}  // namespace

DropdownBtn::DropdownBtn(const MenuStyle& style, const MenuDefinition& definition, Callbacks callbacks,
                         QGraphicsItem* parent)
    : QGraphicsItem(parent),
      style_(style),
      callbacks_(std::move(callbacks)),
      id_(definition.name),
      font_(textFormat(1.2 * style.stage.mainTextSize())),
      mask_(new QGraphicsRectItem(this)),
      panel_(new QGraphicsRectItem(mask_)),
      highlightFade_(style.clock),
      slide_(style.clock) {
    setAcceptHoverEvents(true);
    // The mask draws nothing itself; it cuts off whatever part of panel_, its child, lies outside
    // it, which makes the panel seem to slide out from under the heading.
    mask_->setFlags(ItemClipsChildrenToShape | ItemHasNoContents);
    mask_->hide();
    panel_->setBrush(Qt::white);
    panel_->setPen(MenuStyle::kBorder);
    for (const MenuItemDefinition& item : definition.items) addNewButton(getSubBtnsNumber(), item);
}

DropdownElement* DropdownBtn::getSubItemById(const QString& name) const {
    const auto found = std::ranges::find(items_, name, &DropdownElement::getIdName);
    return found == items_.end() ? nullptr : *found;
}

DropdownElement* DropdownBtn::getItemByNumb(int number) const {
    return number >= 0 && number < getSubBtnsNumber() ? items_[number] : nullptr;
}

void DropdownBtn::setActive(bool active) {
    active_ = active;
    // An open menu keeps its highlight until closeSubMenu() fades it.
    if (!active && !open_) fadeHighlight(0);
    update();
}

QString DropdownBtn::translated(const QString& name) const {
    // Until a language is set, the bare names serve as labels; the entries of the language menu
    // keep theirs in every language.
    return language_ && id_ != kLanguageMenu ? language_->GetLanguageText(name) : name;
}

void DropdownBtn::changeLng(const Language& language) {
    // Qt must hear of it before the width changes, or it may leave traces of the old area on
    // screen.
    prepareGeometryChange();
    language_ = language;
    label_ = translated(id_);
    width_ = std::ceil(textWidth(font_, label_) + kLabelPadding * style_.stage.textScale());
    for (DropdownElement* item : items_) item->setLabel(translated(item->getIdName()));
}

void DropdownBtn::addNewButton(int number, const MenuItemDefinition& definition) {
    // A panel that is sliding away takes no more orders, so a double press runs its command once.
    const auto onPress = [this](DropdownElement& item) {
        if (open_) callbacks_.onItemPress(item);
    };
    auto* item = new DropdownElement(style_, definition, onPress, panel_);
    item->setLabel(translated(definition.name));
    // `number` may run from 0 to the present count, which appends.
    items_.insert(items_.begin() + number, item);
}

// The item's own command may be what removes it, so it is deleted later.
void DropdownBtn::deleteItem(DropdownElement& item) {
    std::erase(items_, &item);
    // Taking the item out of the scene also frees it from panel_ and hands its ownership to the
    // caller, so the pointer made below is its sole owner.
    style_.stage.scene().removeItem(&item);
    style_.clock.deleteLater(std::unique_ptr<DropdownElement>(&item));
}

// A menu that would run off the bottom of the stage, as the languages do on a phone, is set in columns.
void DropdownBtn::layOutPanel() {
    if (items_.empty()) return;
    const qreal room = style_.stage.getStageHeight() - kTitleBarHeight - style_.height;
    // With room for 200 and rows of 30, 6 rows fit, so 14 items need 3 columns, and these are then
    // evened out to 5 rows: 5, 5 and 4 items. The lower limit of 1 avoids a division by zero on a
    // very low stage.
    const int columns = dividedRoundingUp(getSubBtnsNumber(), std::max(1, static_cast<int>(room / style_.height)));
    const int rows = dividedRoundingUp(getSubBtnsNumber(), columns);
    const qreal columnWidth = std::ceil(std::ranges::max(items_, {}, &DropdownElement::originalWidth)->originalWidth());
    for (int number = 0; number < getSubBtnsNumber(); ++number) {
        // Items run down each column first: with 5 rows, item 7 stands in column 1, row 2.
        const int column = number / rows;
        items_[number]->place(number, {column * columnWidth, number % rows * style_.height}, columnWidth);
    }

    const QRectF panel(0, 0, columns * columnWidth, rows * style_.height + 1);
    panel_->setRect(panel.adjusted(0.5, -0.5, -0.5, -0.5));
    mask_->setRect(panel.adjusted(0, 0.5, 0, 0));
    // Moves the panel left where it would pass the right edge: on a stage 800 wide, a heading at
    // 700 with a panel of 150 gets -50. It goes no further left than the stage's own edge, and x()
    // must not be negative.
    mask_->setPos(std::clamp(style_.stage.getStageWidth() - x() - panel.width(), -x(), 0.0), style_.height);
    // A visible panel is open or still sliding, so its position is left alone.
    if (!mask_->isVisible()) panel_->setPos(hiddenPlace());
}

QPointF DropdownBtn::hiddenPlace() const {
    // The extra 5 units take the border out of the mask too.
    return {-panel_->rect().width() - 5, -panel_->rect().height() - 5};
}

void DropdownBtn::openSubMenu() {
    open_ = true;
    mask_->show();
    slide_.move(*panel_, {0, 0});
    fadeHighlight(1);
}

// A hidden panel hears of no pointer leaving it, so an item that was lit when it went would stay lit.
void DropdownBtn::closeSubMenu() {
    // Cleared at once, not when the slide ends, so that items ignore presses on the way out.
    open_ = false;
    slide_.move(*panel_, hiddenPlace(), kFadeTime, [this] {
        mask_->hide();
        for (DropdownElement* item : items_) item->clearHighlight();
    });
    fadeHighlight(0);
}

void DropdownBtn::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QColor highlight = MenuStyle::kBorder;
    highlight.setAlphaF(static_cast<float>(highlight_));
    painter->fillRect(boundingRect(), highlight);
    painter->setFont(font_);
    painter->setPen(active_ ? colors::kText : MenuStyle::kInactiveText);
    drawFittedText(*painter, boundingRect(), Qt::AlignCenter, label_);
}

void DropdownBtn::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    if (!active_) return;
    fadeHighlight(1);
    callbacks_.onOver(*this);
}

void DropdownBtn::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    if (!open_) fadeHighlight(0);
}

void DropdownBtn::mousePressEvent(QGraphicsSceneMouseEvent*) {
    if (active_) callbacks_.onPress(*this);
}

void DropdownBtn::fadeHighlight(qreal to) {
    // A fade that has only just set out may still be at its starting value, so it has to be
    // stopped even though the highlight is right.
    if (highlight_ == to) return highlightFade_.stop();
    // Starts from the present value, so a pointer that leaves halfway through makes the highlight
    // turn back without a jump.
    highlightFade_.run(highlight_, to, kFadeTime, [this](qreal value) {
        highlight_ = value;
        update();
    });
}

}  // namespace velmora
