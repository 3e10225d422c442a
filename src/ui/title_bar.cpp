#include "ui/title_bar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

#include "ui/look.h"
#include "ui/picture_item.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kGap = 5;
/// Enough for every step of a long message.
constexpr qsizetype kKeptLayouts = 300;
/// Centred on the bar, one pixel high.
constexpr int kIconTop = (kTitleBarHeight - 16) / 2 - 1;
constexpr QRectF kIcon{2, kIconTop, 16, 16};

}  // namespace

TitleBar::TitleBar(const UiContext& ui, const QString& icon)
    : stage_(ui.stage), font_(textFormat(13)), titleStart_(icon.isEmpty() ? kGap : kIcon.right() + kGap) {
    if (!icon.isEmpty()) {
        auto* picture = new PictureItem(ui.assets, icon, this);
        picture->setSize(kIcon.size());
        picture->setPos(kIcon.topLeft());
    }
    // The message scrolls three times a second for as long as the program runs: each step paints only its own strip.
    setFlag(ItemUsesExtendedStyleOption);
    refreshDimensions();
    stage_.add(*this, Layer::TitleBar);
    stage_.onResized(lifetime_, [this] { refreshDimensions(); });
}

void TitleBar::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    fitTitle();
    update();
}

void TitleBar::setMessage(const QString& message) {
    if (message == message_) return;
    const QRectF before = messageArea();
    message_ = message;
    messageText_ = layOut(message);
    if (fitTitle()) {
        update();
    } else {
        update(before.united(messageArea()));
    }
}

// On a narrow stage a long title, such as a game's contract, would leave the message no room, and its frame would run
// off the bar: the title gives way, down to half the bar, and ends in an ellipsis. A long message gets the other half,
// whatever it scrolls through, so that the title keeps still.
bool TitleBar::fitTitle() {
    const qreal bar = width_ - titleStart_ - kGap;
    const qreal message = std::min(std::ceil(messageText_.size().width()), std::floor(bar / 2));
    const QString shown = QFontMetricsF(font_).elidedText(title_, Qt::ElideRight, std::max(bar - message, 0.0));
    if (shown == shownTitle_) return false;
    shownTitle_ = shown;
    titleWidth_ = textWidth(font_, shown);
    return true;
}

// A scroll comes back to each of its steps, so each is laid out once: here, rather than here for its width and again
// in each paint.
QStaticText TitleBar::layOut(const QString& message) {
    if (const auto known = layouts_.constFind(message); known != layouts_.cend()) return *known;
    if (layouts_.size() >= kKeptLayouts) layouts_.clear();
    QStaticText layout(message);
    layout.setTextFormat(Qt::PlainText);  // The server's words, never markup.
    layout.prepare(QTransform(), font_);
    return layouts_.insert(message, layout).value();
}

QRectF TitleBar::messageRoom() const {
    return boundingRect().adjusted(titleStart_ + titleWidth_ + kGap, 0, 0, 0);
}

QRectF TitleBar::messageArea() const {
    QRectF room = messageRoom();
    if (!room.isValid()) return {};
    // A glyph may reach a pixel beyond its advance.
    room.setWidth(std::min(room.width(), std::ceil(messageText_.size().width()) + 2));
    return room;
}

void TitleBar::refreshDimensions() {
    prepareGeometryChange();
    width_ = stage_.getStageWidth();
    fitTitle();
}

void TitleBar::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    QLinearGradient gradient(0, 0, width_, 0);
    gradient.setColorAt(0, colors::kBrandDark);
    gradient.setColorAt(1, QColor(0x61, 0xA2, 0x81));
    // The whole bar, which the repaint's clip cuts down to whole pixels: at a fractional scale the exposed area's edge
    // falls inside a pixel, where a smoothed fill of that area alone would blend with the stage's background painted
    // under it, a line that a whole repaint does not have.
    painter->fillRect(boundingRect(), gradient);

    // Laying out a text costs more than filling the bar, so only what is exposed is written.
    constexpr int kOneLine = (Qt::AlignVCenter | Qt::AlignAbsolute).toInt() | Qt::TextSingleLine;
    painter->setFont(font_);
    painter->setPen(Qt::white);
    const QRectF titleRoom = boundingRect().adjusted(titleStart_, 0, 0, 0);
    if (option->exposedRect.left() < titleStart_ + titleWidth_ + 1) painter->drawText(titleRoom, kOneLine, shownTitle_);
    const QRectF shown = messageArea();
    if (!option->exposedRect.intersects(shown)) return;
    painter->setClipRect(shown, Qt::IntersectClip);
    const qreal top = (kTitleBarHeight - QFontMetricsF(font_).height()) / 2;
    painter->drawStaticText(QPointF(shown.left(), top), messageText_);
}

}  // namespace velmora
