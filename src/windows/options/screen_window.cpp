/*
 * Lets the user pick one of two window sizes, stores the choice in the profile and asks the
 * hosting page to apply it.
 */
#include "windows/options/screen_window.h"

#include "core/log.h"

namespace velmora {
namespace {

const QString kStoredMode = "scrRes";

}  // namespace

ScreenWindow::ScreenWindow(const UiContext& ui, const Language& language, const OptionServices& services)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Screen"), .size = {180, 130}, .scale = 1}),
      services_(services) {
    // Without a stored value the large size is taken, and so it is for any number but 0.
    const bool large = services.profile.GetProfileInt(kStoredMode, 1) != 0;
    const int top = titleHeight() + 10;
    resize({size().width(), top + 100});
    addRadioButton(content(), {18, top, 150, 24}, "800 * 600", !large);
    large_ = addRadioButton(content(), {18, top + 26, 150, 24}, "1024 * 768", large);
    addButton(content(), {10, top + 60, 160, 30}, text("Save"), [this] { saveScreen(); })->setPrimary();
}

void ScreenWindow::saveScreen() {
    const ScreenMode mode = large_->isChecked() ? ScreenMode::Large1024x768 : ScreenMode::Small800x600;
    // The enumerator's number is the stored format, which the constructor reads back. Writing
    // comes before resizing, so the choice is kept even if no page can apply it.
    services_.profile.WriteProfileInt(kStoredMode, static_cast<int>(mode));
    if (!services_.hostingPage.resizeWindow(mode)) traceError("resizeWindow", "no page embeds the app");
    killWindow();
}

}  // namespace velmora
