#include "platform/typefaces.h"

namespace velmora {

// The system's font configuration falls back to whatever typeface has the letters.
void coverText(QStringView /*text*/) {}

}  // namespace velmora
