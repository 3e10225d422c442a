/*
 * Offers a check box whose speaker picture follows each click at once, while the sound setting
 * itself changes only on Save.
 */
#include "windows/options/sound_window.h"

namespace velmora {
namespace {

QString speakerPicture(bool on) {
    return on ? "files/sound1.png" : "files/sound0.png";
}

}  // namespace

SoundWindow::SoundWindow(const UiContext& ui, const Language& language, const OptionServices& services)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Sound"), .size = {180, 116}}),
      services_(services) {
    const bool isOn = services.sounds.zvuk();
    PictureWidget* speaker = addPicture(content(), {130, 33, 32, 32}, ui.assets, speakerPicture(isOn));
    // The handler holds a pointer to the picture, so the picture has to be made first.
    on_ = addCheckBox(content(), {18, 33, 105, 32}, text("Sound"), isOn,
                      [speaker](bool on) { speaker->setPicture(speakerPicture(on)); });
    addButton(content(), {10, 76, 160, 30}, text("Save"), [this] { saveZvuk(); })->setPrimary();
}

void SoundWindow::saveZvuk() {
    services_.sounds.setZvuk(on_->isChecked());
    // The switch is set before this call, so the loader runs with the new setting in force; with
    // sound off it is not called.
    if (GameModule* game = services_.target.currentGame(); game && on_->isChecked()) game->initsLoader();
    killWindow();
}

}  // namespace velmora
