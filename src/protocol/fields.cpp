#include "protocol/fields.h"

namespace velmora::protocol {

std::optional<int> parseNumber(QStringView text, int min, int max) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // Qt also takes "+1", "01" and " 1"; on the wire a number has one spelling.
    if (!isNumber || number < min || number > max || text != QString::number(number)) return std::nullopt;
    return number;
}

}  // namespace velmora::protocol
