/*
 * Reads a state field by field; one bad field clears ok() for good, yet reading goes on.
 */
#include "games/table/state_text.h"

#include <algorithm>

#include "protocol/fields.h"

namespace velmora {
namespace {

constexpr int kFarthestPoint = 10000;

}  // namespace

QString StateReader::name() {
    const QString name = text();
    require(name.size() <= protocol::kNameWidth);
    return name;
}

int StateReader::number(int min, int max) {
    const QString field = text();
    // An empty field under seat(4) counts as 0, which misses the range 1 to 4, so the state is
    // spoiled and 1 is returned.
    const auto number = protocol::parseNumber(field.isEmpty() ? QStringView(u"0") : QStringView(field), min, max);
    require(number.has_value());
    return number.value_or(std::clamp(0, min, max));
}

QPointF StateReader::point() {
    // Read in a statement of its own, as C++ does not fix the order in which arguments are
    // evaluated.
    const int x = number(-kFarthestPoint, kFarthestPoint);
    return QPointF(x, number(-kFarthestPoint, kFarthestPoint));
}

bool StateReader::atEnd() const {
    // next_ can pass the end, since text() counts on when the fields run out.
    return std::all_of(fields_.begin() + std::min(next_, fields_.size()), fields_.end(),
                       [](const QString& field) { return field.isEmpty(); });
}

}  // namespace velmora
