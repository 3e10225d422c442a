#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/options/option_services.h"

namespace velmora {

/// The names of the players of an offline game, and whether each is a man or a woman.
class PlayersNamesWindow final : public WindowBasic {
public:
    PlayersNamesWindow(const UiContext& ui, const Language& language, const OptionServices& services);

private:
    void onOpened() override;

    struct Row {
        Seat seat;
        QLineEdit* name;
        RadioButton* woman;
    };

    void addRow(Seat seat, bool offerVoice);
    void saveH();

    OptionServices services_;
    std::vector<Row> rows_;
};

}  // namespace velmora
