#pragma once

#include <QString>
#include <functional>
#include <limits>

namespace velmora::protocol {

/// Ends every field, and with its last field every message. Nothing escapes it.
inline constexpr QChar kDelimiter = u'|';

/// The width of a field that is read whole, however long it is.
inline constexpr int kAnyWidth = std::numeric_limits<int>::max();

/// What has arrived from the server and is not parsed yet. Reading moves an offset, so a burst costs no copying.
class ReceiveBuffer {
public:
    /// `logError` hears of a field that was asked of an empty buffer; the text is meant for the server's log.
    explicit ReceiveBuffer(std::function<void(const QString&)> logError = {}) : logError_(std::move(logError)) {}

    void append(const QString& text);
    void clear();

    /// The unread text. Valid until the buffer next changes.
    QStringView svAnswer() const { return QStringView(text_).sliced(offset_); }

    /// Parsing waits for a closing delimiter, so that a command letter is never read before the bar behind it.
    bool readyToParse() const { return svAnswer().endsWith(kDelimiter); }

    /// How many delimiters are unread: a message is complete once there is one for each of its fields.
    int GetParameters() const { return delimiters_; }

    /// Takes the next field. What exceeds `max` characters stays and begins the next field,
    /// and two empty fields in a row read as one.
    QString ReceiveString(int max);

    /// Returns the letters of an incomplete message to the front, to be read again when the rest has come.
    void putBack(const QString& text);

private:
    void dropDelimiter();

    std::function<void(const QString&)> logError_;
    QString text_;
    qsizetype offset_ = 0;
    int delimiters_ = 0;
};

}  // namespace velmora::protocol
