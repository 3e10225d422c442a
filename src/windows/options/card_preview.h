#pragma once

#include <QWidget>
#include <functional>

#include "platform/assets.h"

namespace velmora {

/// A card in the card set window, with room for a frame around it and a name below it. It starts unseen.
class CardPreview final : public QWidget {
public:
    static constexpr QSize kSize{78, 104};

    CardPreview(Assets& assets, QString picture, QString name, QWidget* parent);

    void setOpacity(qreal opacity);
    void setSelected(bool selected);

    /// With this set, the card shows inverted while it is pressed.
    std::function<void()> onPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override { setPressed(false); }

private:
    void setPressed(bool pressed);

    Assets& assets_;
    QString picture_;
    QString name_;
    qreal opacity_ = 0;
    bool selected_ = false;
    bool pressed_ = false;
};

}  // namespace velmora
