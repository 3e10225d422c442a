#include "shell/backdrop.h"

namespace velmora {
namespace {

// In a web page the room begins below the menu bar and a strip of the same height.
constexpr int kWebBackgroundTop = kTitleBarHeight + 40;

}  // namespace

Backdrop::Backdrop(const UiContext& ui, const Affiliate& affiliate)
    : scale_(ui.stage.screencoef()),
      screenPos_(affiliate.screenPos()),
      background_(ui.assets, "files/skins/" + affiliate.GetSkinFolder() + "interface_1.gif"),
      fade_(ui.clock),
      preloader_(ui.clock) {
    background_.setY(ui.stage.isAndroid() ? kTitleBarHeight : kWebBackgroundTop);
    // A phone has no room beside the table, so there the skin that surrounds it is moved instead.
    if (ui.stage.isAndroid()) background_.setPos(background_.pos() - screenPos_ * scale_);
    background_.setScale(scale_);
    ui.stage.add(background_, Layer::Background);
    fadeIn();

    ui.stage.add(preloader_, Layer::Preloader);
    const auto centerPreloader = [this, &stage = ui.stage] { preloader_.centerIn(stage.rect()); };
    centerPreloader();
    ui.stage.onResized(life_, centerPreloader);
}

void Backdrop::fadeIn() {
    background_.setOpacity(0);
    fade_.fade(background_, 1);
}

void Backdrop::placeOnTable(QGraphicsItem& item, QPointF at) const {
    item.setPos(origin() + (screenPos_ + at) * scale_);
    item.setScale(scale_);
}

}  // namespace velmora
