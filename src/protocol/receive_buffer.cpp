/*
 * Keeps received text with an offset to its unread part and a running count of the unread
 * delimiters. Whatever moves the offset or changes the text must keep that count true, since
 * readers judge by it whether a message is complete.
 */
#include "protocol/receive_buffer.h"

#include <algorithm>

namespace velmora::protocol {

void ReceiveBuffer::append(const QString& text) {
    text_.remove(0, offset_).append(text);
    offset_ = 0;
    delimiters_ += static_cast<int>(text.count(kDelimiter));
}

void ReceiveBuffer::clear() {
    text_.clear();
    offset_ = 0;
    delimiters_ = 0;
}

QString ReceiveBuffer::ReceiveString(int max) {
    const QStringView unread = svAnswer();
    if (unread.isEmpty()) {
        if (logError_) logError_("Empty Bufer, Len=" + QString::number(max));
        return {};
    }

    const QStringView window = unread.first(std::min<qsizetype>(max, unread.size()));
    const qsizetype end = window.indexOf(kDelimiter);
    const QString field = (end < 0 ? window : window.first(end)).toString();
    offset_ += field.size();
    dropDelimiter();
    // An empty field has just dropped its own bar; this drops a second, so "||5|" gives one empty
    // field and then "5".
    if (field.isEmpty()) dropDelimiter();
    return field;
}

void ReceiveBuffer::putBack(const QString& text) {
    // Characters already read are overwritten where possible: with offset 5, two letters go to
    // positions 3 and 4, and the unread text stays put.
    const qsizetype reused = std::min(offset_, text.size());
    offset_ -= reused;
    text_.replace(offset_, reused, text);
    delimiters_ += static_cast<int>(text.count(kDelimiter));
}

void ReceiveBuffer::dropDelimiter() {
    if (!svAnswer().startsWith(kDelimiter)) return;
    ++offset_;
    --delimiters_;
}

}  // namespace velmora::protocol
