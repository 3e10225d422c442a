#include "ui/stage.h"

#include <QWidget>

#include "core/log.h"
#include "ui/look.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr QSizeF kTableSize{780, 506};
/// The app window of a web page, which the page's own layout was drawn for.
constexpr QSize kAppWindowSize{1024, 768};
constexpr QColor kStageColor{0x17, 0x30, 0x26};
constexpr int kLayerKey = 0x4C41;

// A phone's screen shows the table and the title bar, and beside them nothing of what lies off the table. A web page's
// window shows its app window, whatever its own size.
QSize stageOn(Platform platform, StageFit fit, QSize screen, qreal screencoef) {
    if (platform != Platform::Android) return fit == StageFit::Whole ? kAppWindowSize : screen;
    const QSize table = (kTableSize * screencoef).toSize() + QSize(0, kTitleBarHeight);
    return table.boundedTo(screen);
}

}  // namespace

// A landscape screen gives the same factor as the shorter side against the table's height and the longer against its
// width; a portrait one must hold the table's width across its shorter side, or the table runs off it.
qreal loadScreenCoef(Platform platform, QSize screen) {
    if (platform != Platform::Android) return 1;
    return std::min((screen.height() - kTitleBarHeight) / kTableSize.height(), screen.width() / kTableSize.width());
}

Stage::Stage(Platform platform, QSize screen, StageFit fit)
    : platform_(platform),
      fit_(platform == Platform::Android ? StageFit::Whole : fit),
      screenSize_(screen),
      screencoef_(loadScreenCoef(platform, screen)),
      size_(stageOn(platform, fit_, screen, screencoef_)) {
    installLook();
    // Few items, many of them moving: an index would cost more than it saves.
    scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_.setSceneRect(rect());
    scene_.setBackgroundBrush(kStageColor);
    traceOut(QString("Screen %1 x %2, stage %3 x %4, screencoef %5")
                 .arg(screen.width())
                 .arg(screen.height())
                 .arg(size_.width())
                 .arg(size_.height())
                 .arg(screencoef_));
}

// A scene deletes what is still on it, but these items have owners, some of which wait to be deleted later.
Stage::~Stage() {
    for (QGraphicsItem* item : scene_.items()) {
        if (!item->parentItem() && layerOf(item)) scene_.removeItem(item);
    }
}

void Stage::resize(QSize size) {
    if (size == size_) return;
    size_ = size;
    traceOut(QString("Stage %1 x %2").arg(size.width()).arg(size.height()));
    scene_.setSceneRect(rect());
    for (const auto& [owner, action] : std::vector(resizeListeners_)) {
        if (owner.alive()) guarded("Stage :: resize", action);
    }
}

void Stage::onResized(const Lifetime& owner, std::function<void()> action) {
    std::erase_if(resizeListeners_, [](const auto& listener) { return !listener.first.alive(); });
    resizeListeners_.emplace_back(owner.watch(), std::move(action));
}

qreal Stage::mainTextSize() const {
    return kMainTextSize * textScale();
}

QFont Stage::mainTextFormat() const {
    return textFormat(mainTextSize());
}

QFont Stage::smallTextFormat() const {
    return textFormat(kSmallTextSize * textScale());
}

void Stage::add(QGraphicsItem& item, Layer layer) {
    item.setData(kLayerKey, static_cast<int>(layer));
    item.setZValue(static_cast<int>(layer));
    if (item.scene() != &scene_) scene_.addItem(&item);
}

std::unique_ptr<QGraphicsProxyWidget> Stage::embed(std::unique_ptr<QWidget> widget, Layer layer) {
    auto proxy = std::make_unique<QGraphicsProxyWidget>();
    proxy->setWidget(widget.release());
    add(*proxy, layer);
    return proxy;
}

QGraphicsItem* Stage::itemAt(QPointF position) const {
    for (QGraphicsItem* item : scene_.items(position)) {
        if (item->flags().testFlag(QGraphicsItem::ItemHasNoContents)) continue;
        if (layerOf(item) < Layer::Tooltip) return item;
    }
    return nullptr;
}

std::optional<Layer> Stage::layerOf(const QGraphicsItem* item) {
    const QVariant layer = item ? item->topLevelItem()->data(kLayerKey) : QVariant();
    if (!layer.isValid()) return std::nullopt;
    return static_cast<Layer>(layer.toInt());
}

}  // namespace velmora
