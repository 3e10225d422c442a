#pragma once

#include <QGraphicsView>
#include <QKeyEvent>
#include <functional>
#include <optional>

#include "ui/stage.h"

namespace velmora {

/// A press, release or move of the pointer.
struct PointerEvent {
    QPointF position;            ///< In stage pixels.
    std::optional<Layer> layer;  ///< Of the topmost item there; nothing on the bare stage.
};

/// Hears each input once, before the item that it is meant for. Of the mouse, only the left button counts.
struct StageObserver {
    std::function<void(const PointerEvent&)> onPress;
    std::function<void(const PointerEvent&)> onRelease;
    std::function<void(const PointerEvent&)> onMove;
    std::function<void(const QKeyEvent&)> onKeyDown;
    std::function<void(const QKeyEvent&)> onKeyUp;
    std::function<void()> onLeave;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
};

/// The program's window. As a phone's screen it fits the stage, which keeps its size; as a web page it sizes the stage.
class StageView : public QGraphicsView {
public:
    explicit StageView(Stage& stage, QWidget* parent = nullptr);

    void setObserver(StageObserver observer) { observer_ = std::move(observer); }

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    PointerEvent track(const QMouseEvent& event);

    Stage& stage_;
    StageObserver observer_;
};

}  // namespace velmora
