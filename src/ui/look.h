#pragma once

#include <QColor>

namespace velmora {

/// The colours that the painted controls share with the style sheet.
namespace colors {
inline constexpr QColor kBrandDark{0x24, 0x49, 0x39};
inline constexpr QColor kBrandLight{0x5A, 0x9D, 0x82};
inline constexpr QColor kAccent{0x35, 0x78, 0x5C};
inline constexpr QColor kBody{0xED, 0xED, 0xED};
inline constexpr QColor kOutline{0xAE, 0xB7, 0xB2};
inline constexpr QColor kText{0x00, 0x00, 0x00};
inline constexpr QColor kDisabledText{0x93, 0x9A, 0x96};
}  // namespace colors

/// Gives the application its typefaces, its palette and the one style sheet. The first Stage does this; a second call
/// changes nothing.
void installLook();

}  // namespace velmora
