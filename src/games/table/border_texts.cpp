/*
 * Keeps one label per tag in a map: drawing creates, updates or erases the entry, while the two
 * queries look it up without adding one.
 */
#include "games/table/border_texts.h"

namespace velmora {

void BorderTexts::DrawBorderText(const QString& text, QPointF position, const QString& tag, QColor color) {
    if (text.isEmpty()) {
        labels_.erase(tag);
        return;
    }
    auto& label = labels_[tag];
    if (!label) label = std::make_unique<BoxedLabel>(&parent_);
    // Compared before `setText` makes the texts equal. A fresh label has an empty text and so is
    // raised too, while a mere change of place or colour keeps the stacking order.
    if (label->text() != text) label->setZValue(++top_);
    label->setText(text);
    label->setTextColor(color);
    label->setPos(position);
}

QString BorderTexts::text(const QString& tag) const {
    const auto found = labels_.find(tag);
    return found == labels_.end() ? QString() : found->second->text();
}

QRectF BorderTexts::box(const QString& tag) const {
    const auto found = labels_.find(tag);
    return found == labels_.end() ? QRectF() : found->second->box();
}

}  // namespace velmora
