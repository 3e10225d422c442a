#pragma once

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/build_switches.h"
#include "core/lifetime.h"

namespace velmora {

/// What lies over what, from the bottom. Within a layer, what was added later is on top.
enum class Layer {
    Background,
    Banners,
    Game,
    Figures,
    OptionBar,
    TitleBar,
    MenuButton,
    MenuBar,
    Console,
    Chat,
    Windows,
    Preloader,
    Advertisement,
    Tooltip,
    Cursor,
};

/// The height of the application's title bar, at every scale.
inline constexpr int kTitleBarHeight = 20;

/// The screen scale factor: on a phone, the largest at which the table and the title bar above it fit the screen
/// whole, in either orientation; on the web, 1.
qreal loadScreenCoef(Platform platform, QSize screen);

/// How the stage meets the window that shows it.
enum class StageFit {
    /// The stage takes the window's size.
    FollowsWindow,
    /// The stage keeps its size, and the window shows it whole, as large as it can and centred: a phone's screen, and
    /// the web page's 1024 x 768 app window in a window of any size, the program's own or a browser's.
    Whole,
};

/// The one scene on which everything is shown. Its coordinates are stage pixels, from the top left corner.
class Stage {
public:
    /// On a phone the stage is the table and the title bar at the screen scale factor, which the screen shows whole;
    /// on the web it is the app window, shown whole in a window of the screen's size, or with `FollowsWindow` the
    /// window itself.
    Stage(Platform platform, QSize screen, StageFit fit = StageFit::Whole);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    QGraphicsScene& scene() { return scene_; }
    Platform platform() const { return platform_; }
    bool isAndroid() const { return platform_ == Platform::Android; }
    /// A phone's stage always keeps its size.
    StageFit fit() const { return fit_; }

    QSize size() const { return size_; }
    /// The size of the screen or of the page at start-up, about the stage.
    QSize screenSize() const { return screenSize_; }
    QRectF rect() const { return {QPointF(), size_}; }
    int getStageWidth() const { return size_.width(); }
    int getStageHeight() const { return size_.height(); }

    /// The scale factor stays what it was at start-up.
    void resize(QSize size);
    void onResized(const Lifetime& owner, std::function<void()> action);

    /// The screen scale factor.
    qreal screencoef() const { return screencoef_; }
    /// The scale of texts and windows. On a phone it is the table's, so that a window lies on the table as on the one
    /// that it was drawn for, whole and clear of the hand, however small the screen; elsewhere they never shrink below
    /// their design size.
    qreal textScale() const { return isAndroid() ? screencoef_ : std::max(screencoef_, 1.0); }

    /// The main and the small text style, in stage pixels. Controls inside a window have the right font already.
    qreal mainTextSize() const;
    QFont mainTextFormat() const;
    QFont smallTextFormat() const;

    /// Where the pointer was last seen, and whether it is pressed.
    QPointF pointer() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }
    void setPointer(QPointF position) { pointer_ = position; }
    void setPointerDown(bool down) { pointerDown_ = down; }

    /// Shows an item until it is destroyed. It stays the caller's.
    void add(QGraphicsItem& item, Layer layer);

    /// Shows a widget, with its controls at work, for as long as the result lives.
    std::unique_ptr<QGraphicsProxyWidget> embed(std::unique_ptr<QWidget> widget, Layer layer);

    /// The topmost item that shows at a point, looking through the tooltip and the cursor; null if there is none.
    QGraphicsItem* itemAt(QPointF position) const;

    /// The layer to which an item, or its topmost parent, was added.
    static std::optional<Layer> layerOf(const QGraphicsItem* item);

private:
    Platform platform_;
    StageFit fit_;
    QSize screenSize_;
    qreal screencoef_;
    QSize size_;
    QPointF pointer_;
    bool pointerDown_ = false;
    std::vector<std::pair<Lifetime::Watch, std::function<void()>>> resizeListeners_;
    QGraphicsScene scene_;
};

}  // namespace velmora
