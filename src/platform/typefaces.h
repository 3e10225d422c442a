#pragma once

#include <QStringView>

namespace velmora {

/// Makes sure that the program's typefaces can draw `text`, wherever it came from: the server, the user's typing, the
/// profile or a field's first text. The desktop's system fonts draw every script already. A web page's own typeface
/// lacks most scripts beyond Latin, Cyrillic, Greek, Arabic and Hebrew, and most emoji: the first text that needs one
/// of them has the fallback for it fetched, once the first frame has shown, and every window is drawn again once it is
/// in, whichever fallbacks came before. Until then such text shows as boxes.
void coverText(QStringView text);

}  // namespace velmora
