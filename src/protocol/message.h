#pragma once

#include <QStringList>
#include <type_traits>

#include "core/seat.h"

namespace velmora::protocol {

/// Stands for "none" in a field, because two empty fields in a row would read as one.
inline constexpr QLatin1String kNone("-");

/// A value as the text of one field. Delimiters are removed from texts, so that no value can add a field.
QString toField(QString text);
inline QString toField(const char* text) {
    return toField(QString::fromUtf8(text));
}
inline QString toField(Seat seat) {
    return QString::number(seat.number());
}
/// Numbers, flags (1 and 0) and enumerations whose values are the wire's numbers.
template <class Number>
requires std::is_integral_v<Number> || std::is_enum_v<Number> QString toField(Number number) {
    return QString::number(static_cast<qint64>(number));
}

/// `text`, or "-" when it is empty.
inline QString orNone(const QString& text) {
    return text.isEmpty() ? QString(kNone) : text;
}

/// `head` as it stands, then the fields with delimiters between them. The connector adds the closing one.
QString message(const QString& head, const QStringList& fields);

/// `message("$w", seat, name)` is "$w2|ann", and `message("$|z|", 1, state)` is "$|z|1|...".
template <class... Values>
QString message(const QString& head, const Values&... values) {
    return message(head, QStringList{toField(values)...});
}

/// A client's message as it may be logged: with its account or table passwords left empty.
QString redacted(const QString& message);

}  // namespace velmora::protocol
