#pragma once

#include <QPointF>
#include <QStringList>
#include <limits>
#include <optional>

#include "protocol/message.h"

/// A whole table in one field, for a watcher or a user who joins in mid-game: values, each followed by "?".
namespace velmora {

class StateWriter {
public:
    /// Writes texts, numbers, flags, enumerations, seats, optional ones (0 for none), and points as two whole numbers.
    template <class... Values>
    void put(const Values&... values) {
        (write(values), ...);
    }

    const QString& text() const { return text_; }

private:
    template <class Value>
    void write(const Value& value) {
        text_ += protocol::toField(value).remove(u'?') + u'?';
    }
    template <class Value>
    void write(const std::optional<Value>& value) {
        value ? write(*value) : write(0);
    }
    void write(QPointF point) { put(static_cast<int>(point.x()), static_cast<int>(point.y())); }

    QString text_;
};

/// Reads what another client wrote. A value out of its range spoils the whole state and reads as one within it, so
/// read everything into a value of your own first, and apply that only if ok() still holds.
/// A field that is empty or missing is the number 0.
class StateReader {
public:
    explicit StateReader(const QString& text) : fields_(text.split(u'?')) {}

    QString text() { return fields_.value(next_++); }
    QString name();
    int number(int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
    bool flag() { return text() == u"1"; }
    Seat seat(int players) { return Seat(number(1, players)); }
    std::optional<Seat> seatOrNone(int players) { return Seat::checked(number(0, players), players); }
    QPointF point();

    /// No value follows.
    bool atEnd() const;

    bool ok() const { return ok_; }
    /// For what a range cannot say: spoils the state unless `condition` holds.
    void require(bool condition) { ok_ = ok_ && condition; }

private:
    QStringList fields_;
    qsizetype next_ = 0;
    bool ok_ = true;
};

}  // namespace velmora
