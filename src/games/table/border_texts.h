#pragma once

#include <map>
#include <memory>

#include "games/table/boxed_label.h"

namespace velmora {

/// The labels that a game puts on the table, such as bids and scores, each known by a tag.
class BorderTexts {
public:
    explicit BorderTexts(QGraphicsItem& parent) : parent_(parent) {}

    /// Shows a text in place of what the tag had; a new text lies over the older ones. An empty text takes the label
    /// away, and the same text again costs next to nothing.
    void DrawBorderText(const QString& text, QPointF position, const QString& tag, QColor color = Qt::black);
    void DeleteBorderText(const QString& tag) { DrawBorderText({}, {}, tag); }

    /// Empty if the tag shows nothing.
    QString text(const QString& tag) const;
    /// The label's plate; empty if the tag shows nothing.
    QRectF box(const QString& tag) const;

private:
    QGraphicsItem& parent_;
    std::map<QString, std::unique_ptr<BoxedLabel>> labels_;
    qreal top_ = 0;
};

}  // namespace velmora
