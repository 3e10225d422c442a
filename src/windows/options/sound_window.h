/*
 * Declares the window whose check box holds the choice until Save applies it.
 */
#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/options/option_services.h"

namespace velmora {

/// The sound switch.
class SoundWindow final : public WindowBasic {
public:
    SoundWindow(const UiContext& ui, const Language& language, const OptionServices& services);

private:
    void saveZvuk();

    OptionServices services_;
    // Its state is read back only in saveZvuk.
    CheckBox* on_;
};

}  // namespace velmora
