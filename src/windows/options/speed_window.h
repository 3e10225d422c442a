#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/options/option_services.h"

namespace velmora {

/// The pace of the games: how fast a card flies, and the periods of the three timers.
class SpeedWindow final : public WindowBasic {
public:
    SpeedWindow(const UiContext& ui, const Language& language, const OptionServices& services);

private:
    void addSetting(const SpeedSetting& setting, const QString& caption);
    QString noteFor(const SpeedSetting& setting, int value) const;
    void onSave();

    OptionServices services_;
    std::vector<std::pair<const SpeedSetting*, NumberStepper*>> steppers_;
};

}  // namespace velmora
