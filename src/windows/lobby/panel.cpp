/*
 * Draws the rounded white cards that group the lobby's controls, and makes bold headings that suit
 * either a card or the window's own body. A heading takes its colour from its parent's palette, so
 * the parent's palette must be set before the heading is added.
 */
#include "windows/lobby/panel.h"

#include <QApplication>
#include <QPainter>

namespace velmora {
namespace {

class Panel final : public QWidget {
public:
    // Dark texts on the card, whatever the window's body around it.
    explicit Panel(QWidget* parent) : QWidget(parent) { setPalette(QApplication::palette()); }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(colors::kOutline);
        painter.setBrush(Qt::white);
        // The inset of half a pixel puts the thin outline on pixel centres, which keeps it sharp
        // and inside the widget.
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
    // Light text in the parent's palette means a dark background: white has a lightness of 255 and
    // gives a white heading, black has 0 and gives the dark brand colour.
    const bool onDark = parent->palette().color(QPalette::WindowText).lightness() > 128;
    heading->setTextColor(onDark ? Qt::white : colors::kBrandDark);
    return heading;
}

}  // namespace velmora
