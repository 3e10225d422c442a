#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/options/option_services.h"

namespace velmora {

/// The matches played on this device: those of the game that is loaded, or else of every game.
class Statistics final : public WindowBasic {
public:
    Statistics(const UiContext& ui, const Language& language, const OptionServices& services);

private:
    struct History {
        QString key;
        QString rowPrefix;
    };

    std::vector<History> allHistories() const;
    void setInfo();
    void deleteBtn();

    ProfileStore& profile_;
    std::vector<History> histories_;
};

}  // namespace velmora
