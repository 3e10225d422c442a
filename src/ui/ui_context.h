#pragma once

#include "core/clock.h"
#include "core/language_table.h"
#include "platform/assets.h"
#include "ui/stage.h"

namespace velmora {

class Tooltip;
class Windows;

/// What every window and control is given, beside its language. It is copied freely; UiKit owns what it refers to.
struct UiContext {
    Stage& stage;
    Clock& clock;
    Assets& assets;
    Windows& windows;
    Tooltip& tooltip;
};

}  // namespace velmora
