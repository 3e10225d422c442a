/*
 * Draws a wrapped text once, into a pixmap cropped to its visible pixels, so the item's origin is
 * the corner of the ink, not of the text box.
 */
#include "ui/text_label.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/text_format.h"

namespace velmora {
namespace {

QRect visiblePart(const QImage& image) {
    QRect part;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) part |= QRect(x, y, 1, 1);
        }
    }
    return part;
}

}  // namespace

TextLabel::TextLabel(const QString& text, int size, QColor color, int wrapWidth, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent), text_(text) {
    const QFont font = textFormat(size);
    const QSize needed = QFontMetrics(font).boundingRect({0, 0, wrapWidth, 0}, Qt::TextWordWrap, text).size();
    // Accents and tails may reach beyond the measured box.
    QImage image(needed + QSize(2 * size, 2 * size), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(color);
    // The same wrap width as in the measurement breaks the lines alike. The image may be narrower
    // than that, so right-aligned text could fall outside it.
    painter.drawText(QRect(size, size, wrapWidth, needed.height()),
                     Qt::TextWordWrap | Qt::TextDontClip | Qt::TextForceLeftToRight, text);
    painter.end();
    // A text without a visible pixel gives an invalid rectangle, and the item stays without a
    // pixmap.
    if (const QRect part = visiblePart(image); part.isValid()) setPixmap(QPixmap::fromImage(image.copy(part)));
}

}  // namespace velmora
