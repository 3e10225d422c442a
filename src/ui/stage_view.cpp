#include "ui/stage_view.h"

#include <QPainterPath>

#include "core/log.h"

namespace velmora {
namespace {

template <class Callback, class... Arguments>
void tell(const Callback& callback, const Arguments&... arguments) {
    if (callback) guarded("StageView", [&] { callback(arguments...); });
}

}  // namespace

StageView::StageView(Stage& stage, QWidget* parent) : QGraphicsView(&stage.scene(), parent), stage_(stage) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Only what has changed: a card that glides must not cost a repaint of the whole screen, nor a ticking clock.
    // Every item paints inside its bounds, and the background on whole pixels, so this leaves what a whole repaint
    // would, at any scale.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAlignment(stage.fit() == StageFit::Whole ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    setAcceptDrops(false);
    viewport()->setMouseTracking(true);
    resize(stage.screenSize());
}

bool StageView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:  // Refused, so that Qt hands us the touch as the mouse.
        case QEvent::ContextMenu: event->ignore(); return true;
        case QEvent::Leave: tell(observer_.onLeave); break;
        default: break;
    }
    return QGraphicsView::viewportEvent(event);
}

void StageView::resizeEvent(QResizeEvent* event) {
    const QSizeF room = viewport()->size();
    if (room.isEmpty()) return;
    if (stage_.fit() == StageFit::Whole) {
        const qreal fit = std::min(room.width() / stage_.getStageWidth(), room.height() / stage_.getStageHeight());
        setTransform(QTransform::fromScale(fit, fit));
    } else {
        stage_.resize(viewport()->size());
    }
    QGraphicsView::resizeEvent(event);
}

// On whole pixels: at a fractional scale the edge of an exposed area falls inside a pixel, and a smoothed fill there
// would blend into what was left of the last frame, a seam that a whole repaint does not have. At a screen's fractional
// pixel ratio the window's pixels may end inside the last screen pixel (412 x 2.625 is 1081.5), which still shows: the
// fill reaches past the window's edge, and so do the bars.
void StageView::drawBackground(QPainter* painter, const QRectF&) {
    painter->save();
    painter->resetTransform();
    painter->fillRect(QRectF(viewport()->rect()).adjusted(-1, -1, 1, 1), stage_.scene().backgroundBrush());
    painter->restore();
}

// Whatever has been moved off the stage must not show in the bars beside it. A repaint paints whole pixels of the
// screen, and at a fractional scale or pixel ratio the stage's edge may fall inside one (on a phone held upright at
// 1.333, the lower edge lies at 763.8): a repaint of what lies on the stage beside it paints that pixel whole, and lays
// the bar's smoothed edge on it again, as a whole repaint does. A stage that fills the window has no bars.
void StageView::drawForeground(QPainter* painter, const QRectF& exposed) {
    const QTransform toScreen = painter->deviceTransform();
    const QRectF painted = toScreen.inverted().mapRect(QRectF(toScreen.mapRect(exposed).toAlignedRect()));
    const QRectF shown = viewportTransform().inverted().mapRect(QRectF(viewport()->rect()));
    if (stage_.rect().contains(painted) || stage_.rect().contains(shown)) return;
    QPainterPath bars;
    bars.addRect(painted.united(stage_.rect()).adjusted(-1, -1, 1, 1));
    bars.addRect(stage_.rect());
    painter->fillPath(bars, Qt::black);
}

PointerEvent StageView::track(const QMouseEvent& event) {
    const QPointF position = viewportTransform().inverted().map(event.position());
    stage_.setPointer(position);
    return {position, Stage::layerOf(stage_.itemAt(position))};
}

void StageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const PointerEvent press = track(*event);
    if (!stage_.rect().contains(press.position)) return;
    stage_.setPointerDown(true);

    // The observer may open a window under the pointer, whose buttons this press was never meant for.
    const QGraphicsItem* meant = stage_.itemAt(press.position);
    tell(observer_.onPress, press);
    // The menu bar takes no keys: a press on it, its menus or their items leaves them with the field that had them,
    // the chat line or a window's, so that the user types on there once the menu has closed, and once a window that
    // an item opened has gone. Qt would take them from the field, as for a press on the table.
    const bool keepsKeys = press.layer == Layer::MenuBar && !scene()->stickyFocus();
    if (keepsKeys) scene()->setStickyFocus(true);
    if (stage_.itemAt(press.position) == meant) QGraphicsView::mousePressEvent(event);
    if (keepsKeys) scene()->setStickyFocus(false);
    event->accept();
}

// Qt makes the second of two quick presses a double click, which the stage takes as the press it is: the program tells
// a double press by its own clock. The user's own event goes on, since Qt lets only a press that came from the user
// give a field the focus: a tap on a field soon after another tap must give it the focus too.
void StageView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void StageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    stage_.setPointerDown(false);
    tell(observer_.onRelease, track(*event));
    QGraphicsView::mouseReleaseEvent(event);
    event->accept();
}

void StageView::mouseMoveEvent(QMouseEvent* event) {
    tell(observer_.onMove, track(*event));
    QGraphicsView::mouseMoveEvent(event);
    event->accept();
}

void StageView::keyPressEvent(QKeyEvent* event) {
    tell(observer_.onKeyDown, *event);
    QGraphicsView::keyPressEvent(event);
}

void StageView::keyReleaseEvent(QKeyEvent* event) {
    tell(observer_.onKeyUp, *event);
    QGraphicsView::keyReleaseEvent(event);
}

void StageView::focusInEvent(QFocusEvent* event) {
    QGraphicsView::focusInEvent(event);
    tell(observer_.onFocusGained);
}

void StageView::focusOutEvent(QFocusEvent* event) {
    QGraphicsView::focusOutEvent(event);
    stage_.setPointerDown(false);
    tell(observer_.onFocusLost);
}

}  // namespace velmora
