/*
 * Feeds the title bar. Every text passes through show(), which blanks it when the launch switches
 * the title off, and ChangeTitle() scrolls by storing the message one step rotated.
 */
#include "shell/marquee.h"

#include "ui/windows.h"

namespace velmora {
namespace {

const QString kStoredMessage = "title2";

}  // namespace

Marquee::Marquee(const UiContext& ui, const Configuration& configuration, ProfileStore& profile)
    : configuration_(configuration), profile_(profile), bar_(ui, "files/builtin/VelmoraIco.svg") {
    resetTitle();
    show(ui.windows.language()->GetLanguageText(profile.GetProfileString(kStoredMessage)));
}

void Marquee::resetTitle() {
    SetTitle("Velmora " + GetGameVersion() + (configuration_.build.test ? " (Test)" : ""));
}

void Marquee::setMessage(const QString& message) {
    if (!configuration_.launch.ShowTitle) return;
    profile_.WriteProfileString(kStoredMessage, message);
    show(message);
    ChangeTitle();
}

void Marquee::ChangeTitle() {
    // The first character moves to the end, so "abc" becomes "bca", then "cab". front() needs a
    // text that is not empty.
    if (!message_.isEmpty()) show(message_.mid(1) + message_.front());
}

void Marquee::show(const QString& message) {
    message_ = configuration_.launch.ShowTitle ? message : QString();
    bar_.setMessage("     <<   " + message_ + "   >>");
}

}  // namespace velmora
