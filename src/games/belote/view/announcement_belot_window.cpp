/*
 * Shows a tick box for each offer that has a text and hands the ticked ones to the callback.
 */
#include "games/belote/view/announcement_belot_window.h"

#include "ui/controls.h"

namespace velmora::belote {

AnnouncementBelotWindow::AnnouncementBelotWindow(const UiContext& ui, const Language& language, const Offers& offers,
                                                 std::function<void(Declared)> answer)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Announcement"), .size = {180, 137}}) {
    // Reads `declared_` when it runs, not now: it stays all false unless confirm has filled it.
    func = [this, answer = std::move(answer)] { answer(declared_); };

    int top = 40;
    for (std::size_t slot = 0; slot < offers.size(); ++slot) {
        if (offers[slot].isEmpty()) continue;
        boxes_[slot] = addCheckBox(content(), {15, top, 150, 20}, offers[slot], true);
        top += 20;
    }
    addButton(content(), {10, 97, 75, 30}, text("Ok"), [this] { confirm(); })->setPrimary();
    addButton(content(), {95, 97, 75, 30}, text("Cancel"), [this] { killWindow(); });
}

void AnnouncementBelotWindow::confirm() {
    // An offer without a text left a null box, which counts as not declared. The answers must be
    // stored before the window is closed.
    std::ranges::transform(boxes_, declared_.begin(), [](const CheckBox* box) { return box && box->isChecked(); });
    killWindow();
}

}  // namespace velmora::belote
