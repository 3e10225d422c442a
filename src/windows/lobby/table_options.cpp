/*
 * Places a masked password field and two radio buttons for watchers on one line, offset from
 * topLeft. The choice for watchers goes through changeWatcherState(), both at the start and on a
 * press, so the buttons and the stored setting stay in step. The password is not written to the
 * profile here.
 */
#include "windows/lobby/table_options.h"

#include "protocol/account_rules.h"

namespace velmora {
namespace {

const QString kWatchers = "watchers";

}  // namespace

TableOptions::TableOptions(QWidget* parent, QPoint topLeft, Assets& assets, ProfileStore& profile,
                           const QString& password, std::function<void()> onPasswordEdited)
    : profile_(profile) {
    addPicture(parent, QRect(1, 3, 16, 16).translated(topLeft), assets, "files/builtin/padlock.svg");
    pass_ = addTextInput(parent, QRect(20, 0, 90, 22).translated(topLeft),
                         {.text = password,
                          .maxChars = protocol::kMaxTablePasswordLength,
                          .masked = true,
                          .onEdited = [edited = std::move(onPasswordEdited)](const QString&) { edited(); }});

    // The eye is part of its button, so that a finger has more to hit.
    const auto addChoice = [&](int x, const QString& eye, bool allowed) {
        RadioButton* button = addRadioButton(parent, QRect(x, 0, 38, 22).translated(topLeft), {}, false,
                                             [this, allowed] { changeWatcherState(allowed); });
        // The attribute lets a press on the eye reach the button beneath it.
        addPicture(button, {18, 6, 16, 10}, assets, eye)->setAttribute(Qt::WA_TransparentForMouseEvents);
        return button;
    };
    watcherNo_ = addChoice(117, "files/builtin/eyec.svg", false);
    watcherYes_ = addChoice(158, "files/builtin/eyeo.svg", true);
    // Both buttons must exist by now. With nothing stored the default admits watchers; a stored
    // text other than "true" means no.
    changeWatcherState(profile.GetProfileString(kWatchers, "true") == u"true");
}

void TableOptions::changeWatcherState(bool allowed) {
    (allowed ? watcherYes_ : watcherNo_)->setChecked(true);
    const QString choice = allowed ? "true" : "false";
    // Opening with a stored "true" passes the same value back, and nothing is written.
    if (profile_.GetProfileString(kWatchers) != choice) profile_.WriteProfileString(kWatchers, choice);
}

}  // namespace velmora
