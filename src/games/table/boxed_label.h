#pragma once

#include <QFont>
#include <QGraphicsItem>

namespace velmora {

/// The pale yellow of all that is written on the table.
inline constexpr QColor kPlateColor{0xFF, 0xFF, 0xE1};

/// The type of name tags, labels and player popups.
const QFont& tableFont();

/// Fills a shape as a small plate that lies on the table: pale, outlined and with a hint of shadow.
void paintPlate(QPainter& painter, const QPainterPath& shape);

/// A line of plain text on a plate that fits it, with the plate's top left corner at the item's position.
class BoxedLabel : public QGraphicsItem {
public:
    static constexpr qreal kHeight = 20;

    explicit BoxedLabel(QGraphicsItem* parent);
    ~BoxedLabel() override;

    const QString& text() const { return text_; }
    /// An empty text hides the label. The same text again costs nothing.
    void setText(const QString& text);
    void setTextColor(QColor color);

    /// The plate, in the coordinates of the parent; empty without a text.
    QRectF box() const { return {pos(), QSizeF(width_, kHeight)}; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void measure();

    QString text_;
    QColor color_ = Qt::black;
    qreal width_ = 0;
    /// A typeface that comes later, such as a web page's fallback for Chinese, draws a name wider or narrower than the
    /// boxes that stood for it: the plate is measured again.
    QMetaObject::Connection typefacesChanged_;
};

}  // namespace velmora
