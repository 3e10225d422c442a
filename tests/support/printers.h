#pragma once

#include <QPointF>
#include <QString>
#include <ostream>

#include "core/seat.h"

// So that a failed expectation shows values rather than their bytes.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace velmora {

inline void PrintTo(Seat seat, std::ostream* out) {
    *out << "seat " << seat.number();
}

}  // namespace velmora
