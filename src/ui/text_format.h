#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace velmora {

/// The design sizes of text, in pixels.
inline constexpr int kMainTextSize = 11;
inline constexpr int kSmallTextSize = 9;

/// The typefaces of the design. Each is served by free ones that cover Latin, Cyrillic, Greek, Arabic and Hebrew.
enum class Typeface { Tahoma, Verdana, Arial };

/// A font whose measures are the same at every scale.
QFont textFormat(qreal pixelSize, Typeface typeface = Typeface::Tahoma);

/// The width of the widest line of a plain text.
qreal textWidth(const QFont& font, const QString& text);

/// Draws plain text with the painter's font and pen. Translations differ much in length, so a text that is too wide
/// is drawn smaller, and cut short only where it would become unreadable.
void drawFittedText(QPainter& painter, const QRectF& room, Qt::Alignment alignment, const QString& text);

}  // namespace velmora
