#pragma once

#include <QAbstractButton>
#include <functional>

#include "ui/look.h"
#include "ui/tween.h"

namespace velmora {

struct ButtonBasicStyle {
    QColor normalBorder_{0xDB, 0xDB, 0xDB};
    QColor normalStateColor_ = colors::kBody;
    QColor overStateColor_{0xDB, 0xDB, 0xDB};
    bool btnMode_ = false;  ///< Shows the hand cursor.
};

/// The small plain button, whose face fades to another colour under the pointer. It acts on the press.
class ButtonBasic : public QAbstractButton {
public:
    ButtonBasic(Clock& clock, QSize size, const QString& label, const ButtonBasicStyle& style = {},
                QWidget* parent = nullptr);

    /// In spite of the name, true while the button works; false veils it.
    bool disable() const { return isEnabled(); }
    void setDisable(bool active) { setEnabled(active); }

    std::function<void()> onPress;

protected:
    virtual void paintLabel(QPainter& painter, const QRectF& face);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void fadeHover(qreal to);

    QString label_;
    ButtonBasicStyle style_;
    qreal hover_ = 0;
    Tween hoverFade_;
};

}  // namespace velmora
