#pragma once

#include "core/double_press.h"
#include "core/player_lists.h"
#include "ui/controls.h"
#include "ui/window_basic.h"

namespace velmora {

/// Edits the ignore list or the friends list. Nothing is stored before "Save".
class IgnoreWindow final : public WindowBasic {
public:
    IgnoreWindow(const UiContext& ui, const Language& language, PlayerLists& lists, PlayerList which);

private:
    void rowPressed(int row);
    void addBtnDown();
    void deleteBtnDown();
    void saveBtnDown();

    PlayerLists& lists_;
    PlayerList which_;
    QStringList names_;
    DoublePress presses_;
    std::optional<int> pressedRow_;
    QListWidget* list_;
    QLineEdit* name_;
    PushButton* add_;
    PushButton* delete_;
    PushButton* save_;
};

}  // namespace velmora
