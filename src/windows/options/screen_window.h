#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/options/option_services.h"

namespace velmora {

/// The size that the hosting page gives the app. No menu item opens it.
class ScreenWindow final : public WindowBasic {
public:
    ScreenWindow(const UiContext& ui, const Language& language, const OptionServices& services);

private:
    void saveScreen();

    OptionServices services_;
    RadioButton* large_;
};

}  // namespace velmora
