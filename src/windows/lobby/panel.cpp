#include "windows/lobby/panel.h"

#include <QPainter>

namespace velmora {
namespace {

class Panel final : public QWidget {
public:
    using QWidget::QWidget;

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(colors::kOutline);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

}  // namespace

QWidget* addPanel(QWidget* parent, const QRect& place) {
    auto* panel = new Panel(parent);
    panel->setGeometry(place);
    return panel;
}

Label* addHeading(QWidget* parent, const QRect& place, const QString& text, Qt::Alignment alignment) {
    Label* heading = addLabel(parent, place, text, alignment);
    heading->setBold();
    heading->setTextColor(colors::kBrandDark);
    return heading;
}

}  // namespace velmora
