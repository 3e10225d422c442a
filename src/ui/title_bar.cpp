#include "ui/title_bar.h"

#include <QPainter>

#include "ui/look.h"
#include "ui/picture_item.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kGap = 5;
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
    refreshDimensions();
    stage_.add(*this, Layer::TitleBar);
    stage_.onResized(lifetime_, [this] { refreshDimensions(); });
}

void TitleBar::setTitle(const QString& title) {
    if (std::exchange(title_, title) != title) update();
}

void TitleBar::setMessage(const QString& message) {
    if (std::exchange(message_, message) != message) update();
}

QRectF TitleBar::messageRoom() const {
    return boundingRect().adjusted(titleStart_ + textWidth(font_, title_) + kGap, 0, 0, 0);
}

void TitleBar::refreshDimensions() {
    prepareGeometryChange();
    width_ = stage_.getStageWidth();
}

void TitleBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QLinearGradient gradient(0, 0, width_, 0);
    gradient.setColorAt(0, colors::kBrandDark);
    gradient.setColorAt(1, QColor(0x61, 0xA2, 0x81));
    painter->fillRect(boundingRect(), gradient);

    constexpr int kOneLine = (Qt::AlignVCenter | Qt::AlignAbsolute).toInt() | Qt::TextSingleLine;
    painter->setFont(font_);
    painter->setPen(Qt::white);
    painter->drawText(boundingRect().adjusted(titleStart_, 0, 0, 0), kOneLine, title_);
    if (messageRoom().isValid()) painter->drawText(messageRoom(), kOneLine, message_);
}

}  // namespace velmora
