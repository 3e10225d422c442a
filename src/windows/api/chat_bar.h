#pragma once

#include "games/api/module_services.h"

namespace velmora {

/// The chat bar as the shell works it.
class ChatBar : public TableChat {
public:
    /// Hides the bar if it is shown, and shows it if not: on a phone too, where ShowChatBar never shows it.
    virtual void toggle() = 0;
};

}  // namespace velmora
