#include "ui/label.h"

#include <QPainter>

#include "ui/text_format.h"

namespace velmora {

Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
}

void Label::setTextColor(QColor color) {
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, color);
    setPalette(colored);
}

void Label::setBold(bool bold) {
    QFont changed = font();
    changed.setBold(bold);
    setFont(changed);
}

void Label::setTextSize(int pixels) {
    QFont changed = font();
    changed.setPixelSize(pixels);
    setFont(changed);
}

void Label::paintEvent(QPaintEvent* event) {
    if (wordWrap()) return QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    drawFittedText(painter, contentsRect(), alignment(), text());
}

}  // namespace velmora
