#pragma once

#include <QColor>

#include "core/clock.h"
#include "core/profile_store.h"
#include "ui/stage.h"

namespace velmora {

/// What the menu bar shares with its menus and items.
struct MenuStyle {
    static constexpr QColor kFill{0xE0, 0xE2, 0xEB};
    /// Of the bar's edge and of whatever is under the pointer.
    static constexpr QColor kBorder{0xAC, 0xB1, 0xCA};
    static constexpr QColor kInactiveText{0xCC, 0xCC, 0xCC};

    Stage& stage;
    Clock& clock;
    ProfileStore& profile;
    /// Of the bar and of each item. A phone's is made for a finger.
    qreal height = stage.isAndroid() ? 28 * stage.screencoef() : 20;
};

}  // namespace velmora
