#pragma once

#include <QBrush>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/button_basic.h"
#include "ui/ui_context.h"

namespace velmora {

/// How a window looks and answers the pointer: title bar, close button, body and the cover of a disabled window.
/// Only WindowBasic uses it.
class WindowFrame : public QWidget {
public:
    /// `textScale` is the size of texts and of the title bar against the window's own units.
    WindowFrame(const UiContext& ui, QColor bodyColor, qreal textScale);

    int titleHeight() const { return titleHeight_; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    /// The least width that shows the whole title.
    int widthForTitle() const;

    /// Before the close button is added, which lights up in the gradient's last colour.
    void setTitleGradient(const QGradient& gradient) { titleGradient_ = gradient; }
    void setTitleBorder(bool border) { titleBorder_ = border; }

    void addCloseButton(std::function<void()> onPress);
    void setFrameSize(QSize size);
    void blink();

    void cover(std::function<void()> onPress);
    void uncover();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintTitleBar(QPainter& painter) const;
    void placeParts();

    Stage& stage_;
    Clock& clock_;
    QColor bodyColor_;
    int titleHeight_;
    QFont titleFont_;
    QString title_;
    QGradient titleGradient_;
    bool titleBorder_ = true;
    qreal titleOpacity_ = 1;
    Tween blink_;
    ButtonBasic* closeButton_ = nullptr;
    QWidget* cover_ = nullptr;
    /// While the window is dragged: from its corner to the pointer, in stage pixels.
    std::optional<QPointF> grip_;
};

/// Lays a soft shadow under the proxy of a frame.
void addWindowShadow(QGraphicsProxyWidget& window);

}  // namespace velmora
