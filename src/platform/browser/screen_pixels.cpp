#include "platform/browser/screen_pixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QWindow>
#include <cmath>

// Qt's page draws a window into an image of the screen's pixels and copies to the canvas what each repaint touched.
// It turns the repainted area into screen pixels twice over, and not alike: it paints a rectangle from its corner to
// its far corner, each rounded, but copies it from its corner, rounded, over its size, rounded on its own. At a
// fractional pixel ratio the copy then falls a pixel short of the paint at a rectangle's right or lower edge (at
// 2.625 the window's pixels 2 and 3 are painted on the screen's pixels 5 to 10, and copied from 5 over 5), also
// inside an area of several rectangles, which it copies in bands. What was painted there stays off the screen, and the
// last frame's pixel shows in its place: a thin line along what moved. Where the window's pixels meet whole screen
// pixels both ways of rounding agree, and only there.
//
// So each repaint also names to the page the area that it paints, widened to such lines. The page copies that much:
// a few pixels more than it painted, none of them changed; at a rare ratio where those lines lie far apart, the whole
// window. Painting itself stays as partial as it was: only the copy grows.

namespace velmora {
namespace {

/// The widest step of the window's pixels that a repaint is widened to: its area grows by less than that each way.
constexpr int kLongestStep = 32;

/// The fewest of the window's pixels that span whole screen pixels at `ratio`, or 0 where no step up to the longest
/// does: 1 at a whole ratio, 4 at 1.25, 8 at 2.625, 20 at 1.5 in a page zoomed to 110 %.
int wholeStep(qreal ratio) {
    for (int step = 1; step <= kLongestStep; ++step) {
        const qreal pixels = step * ratio;
        if (std::abs(pixels - std::round(pixels)) < 1e-5) return step;
    }
    return 0;
}

int alignedDown(int value, int step) {
    return static_cast<int>(std::floor(static_cast<double>(value) / step)) * step;
}

int alignedUp(int value, int step) {
    return static_cast<int>(std::ceil(static_cast<double>(value) / step)) * step;
}

/// The area that the page copies to the canvas for a repaint of `painted`, in the window's pixels: every rectangle of
/// it, and every band that it is cut into, begins and ends on whole screen pixels. At a ratio with no such step, the
/// whole window, which is one rectangle that the page copies whole.
QRegion copiedFor(const QRegion& painted, const QRect& window, int step) {
    if (step == 0) return window;
    QRegion copied;
    for (const QRect& rect : painted) {
        copied += QRect(QPoint(alignedDown(rect.left(), step), alignedDown(rect.top(), step)),
                        QPoint(alignedUp(rect.right() + 1, step) - 1, alignedUp(rect.bottom() + 1, step) - 1));
    }
    return copied;
}

/// Watches every paint of the window's widgets, those made after it was shown among them (the application's filter
/// sees them all), and names the widened area to the window's store before the paint.
class DrawnPixels final : public QObject {
public:
    explicit DrawnPixels(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        // A widget in a window of the scene paints into the scene's image, not into a store of the page's.
        if (widget.window() == &window_) widened(widget, static_cast<const QPaintEvent&>(*event).region());
        return false;
    }

private:
    // The page takes what it is told to copy when the frame is composed, after the repaint: so the area may be named
    // before it is painted.
    void widened(QWidget& widget, const QRegion& painted) {
        QBackingStore* store = window_.backingStore();
        QWindow* window = window_.windowHandle();
        if (!store || !window || painted.isEmpty()) return;
        const int step = wholeStep(window->devicePixelRatio());
        if (step == 1) return;  // Each of the window's pixels is whole screen pixels: both roundings agree.
        store->flush(copiedFor(painted.translated(widget.mapTo(&window_, QPoint())), window_.rect(), step), window);
    }

    QWidget& window_;
};

}  // namespace

void keepDrawnPixelsOnScreen(QWidget& window) {
    qApp->installEventFilter(new DrawnPixels(window));
}

}  // namespace velmora
