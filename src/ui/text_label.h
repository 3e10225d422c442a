#pragma once

#include <QGraphicsPixmapItem>

namespace velmora {

/// A wrapped text drawn once into a picture that is just as large as its visible pixels.
class TextLabel : public QGraphicsPixmapItem {
public:
    TextLabel(const QString& text, int size, QColor color, int wrapWidth = 600, QGraphicsItem* parent = nullptr);

    const QString& text() const { return text_; }
    /// Frees the picture.
    void dispose() { setPixmap({}); }

private:
    QString text_;
};

}  // namespace velmora
