/*
 * Chooses fonts and fits text into a given width. drawFittedText() measures the widest line with
 * textWidth(), scales the painter down by the ratio of room to need, and shortens lines only when
 * that ratio is below the smallest allowed scale. Height plays no part in the fit.
 */
#include "ui/text_format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace velmora {
namespace {

constexpr qreal kSmallestFit = 0.66;

// DejaVu Sans brings Arabic letters and the suit signs without making the lines taller.
QStringList substitutes(Typeface typeface) {
    switch (typeface) {
        case Typeface::Verdana: return {"DejaVu Sans"};
        case Typeface::Arial: return {"Liberation Sans", "DejaVu Sans"};
        case Typeface::Tahoma: break;
    }
    return {"Noto Sans", "Noto Sans Hebrew", "DejaVu Sans"};
}

}  // namespace

QFont textFormat(qreal pixelSize, Typeface typeface) {
    QFont font(substitutes(typeface));
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

qreal textWidth(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void drawFittedText(QPainter& painter, const QRectF& room, Qt::Alignment alignment, const QString& text) {
    const qreal needed = textWidth(painter.font(), text);
    if (needed <= 0 || room.width() <= 0) return;
    // A text 125 wide in a room of 100 is drawn at 0.8, in a room that measures 125 before
    // scaling. One 200 wide would need 0.5, so it stays at 0.66 and its lines are cut to about
    // 151.5.
    const qreal fit = std::clamp(room.width() / needed, kSmallestFit, 1.0);
    const QRectF shrunkRoom({0, 0}, room.size() / fit);

    QStringList lines = text.split('\n');
    if (room.width() / needed < kSmallestFit) {
        const QFontMetricsF metrics(painter.font());
        for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, shrunkRoom.width());
    }
    painter.save();
    painter.translate(room.topLeft());
    painter.scale(fit, fit);
    // AlignAbsolute keeps left and right as given when the text runs right to left.
    painter.drawText(shrunkRoom, static_cast<int>(alignment | Qt::AlignAbsolute) | Qt::TextDontClip, lines.join('\n'));
    painter.restore();
}

}  // namespace velmora
