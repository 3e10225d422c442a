/*
 * Builds one framed stepper for each of four speed settings, with the range and start value that
 * the setting itself supplies. Turning a stepper changes only the note beside it; Save writes all
 * values, then informs the game and the timers.
 */
#include "windows/options/speed_window.h"

namespace velmora {
namespace {

constexpr QRect kFirstGroup(10, 36, 220, 42);
constexpr int kPitch = 56;

}  // namespace

SpeedWindow::SpeedWindow(const UiContext& ui, const Language& language, const OptionServices& services)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Speed"), .size = {240, 296}}),
      services_(services) {
    addSetting(kFlightStepSetting, "Animation Speed");
    addSetting(kTimer2Setting, "Bidding Time");
    addSetting(kTimer3Setting, "Card release time");
    addSetting(kTimer4Setting, "Card gathering time");
    addButton(content(), {10, 256, 220, 30}, text("Save"), [this] { onSave(); })->setPrimary();
}

void SpeedWindow::addSetting(const SpeedSetting& setting, const QString& caption) {
    // The number of steppers so far is the row index: the third frame lies at 36 + 2 * 56 = 148.
    const QRect frame = kFirstGroup.translated(0, kPitch * static_cast<int>(steppers_.size()));
    QWidget* group = addGroup(content(), frame, text(caption))->inside();

    const int value = setting.read(services_.profile);
    Label* note = addLabel(group, {12, 11, 95, 24}, noteFor(setting, value));
    // Both this handler and steppers_ keep the setting's address, so a setting passed in must
    // outlive the window.
    const auto nsChange = [this, &setting, note](int shown) { note->setText(noteFor(setting, shown)); };
    steppers_.emplace_back(&setting,
                           addStepper(group, {112, 11, 98, 24}, setting.lowest, setting.highest, value, nsChange));
}

QString SpeedWindow::noteFor(const SpeedSetting& setting, int value) const {
    // Settings are told apart by address, so a copy of kFlightStepSetting would get the note in
    // tenths of a second.
    if (&setting != &kFlightStepSetting) return "0.1 " + text("sec") + ".*";
    if (value == setting.lowest) return text("Min.");
    return value == setting.highest ? text("Max.") : QString();
}

void SpeedWindow::onSave() {
    // The profile is written first, so that the new values are there when the game and the timers
    // are told.
    for (const auto& [setting, stepper] : steppers_) services_.profile.WriteProfileInt(setting->key, stepper->value());
    if (GameModule* game = services_.target.currentGame()) game->speedsChanged();
    services_.target.restartGameTimers();
    killWindow();
}

}  // namespace velmora
