#pragma once

#include <QGraphicsItem>
#include <QTextLayout>

#include "platform/assets.h"

namespace velmora {

/// A chat line in at most four rows, each but the last ending before its first blank from the 26th character on; a
/// long row without one, or one wider than fifty of the bubble font's average letters, ends where a line may break
/// from there on, else between two characters there.
QStringList bubbleRows(QString text);

/// What a seat has said, with pictures for its emoticons.
class ChatBubble : public QGraphicsItem {
public:
    /// The bubble's left edge is at `anchor`, and its tail ends a little above.
    ChatBubble(Assets& assets, const QString& text, QPointF anchor, QGraphicsItem* parent);
    ~ChatBubble() override;
    ChatBubble(const ChatBubble&) = delete;
    ChatBubble& operator=(const ChatBubble&) = delete;

    const QString& text() const { return text_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    /// Cuts the text into rows and lays them out, with the emoticons' pictures over their blanks.
    void layOut(Assets& assets);

    QString text_;
    QTextLayout layout_;
    QSizeF box_;
    /// A typeface that comes later, such as a web page's fallback for Chinese, may draw what the first could not.
    QMetaObject::Connection typefacesChanged_;
};

}  // namespace velmora
