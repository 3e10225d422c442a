/*
 * Joins scripted chance to a table rig and adds waits and clicks that throw when the expected
 * state, window or button does not appear.
 */
#include "support/table/game_rig.h"

#include <QFileInfo>

#include "support/ui/stage_user.h"

namespace velmora::test {
namespace {

RigOptions drawingFrom(Random& random, RigOptions options) {
    options.random = &random;
    return options;
}

}  // namespace

// `draws` replaces any random source in the options. It has to stay declared before `rig`, whose
// services are bound to it during construction.
GameRig::GameRig(RigOptions options) : rig(drawingFrom(draws, std::move(options))) {}

void GameRig::await(const std::function<bool()>& done) {
    if (!rig.advanceUntil(done, 2min)) throw std::runtime_error("waited in vain");
}

void GameRig::awaitWindow(const QString& id) {
    await([&] { return rig.topWindow() == id; });
}

WindowBasic& GameRig::window() const {
    WindowBasic* top = rig.ui.windows.stack().activeElement();
    if (!top) throw std::logic_error("no window is open");
    return *top;
}

void GameRig::click(const QString& key) {
    QAbstractButton* button = findButton(window(), rig.language->GetLanguageText(key));
    if (!button) throw std::logic_error("no button for " + key.toStdString());
    button->click();
}

std::vector<int> GameRig::takeVoices() {
    std::vector<int> ids;
    for (const QString& file : std::exchange(rig.audio.played, {})) {
        // "12.mp3" gives 12, while a name that is not a number converts to 0 and is left out.
        if (const int id = QFileInfo(file).baseName().toInt()) ids.push_back(id);
    }
    return ids;
}

}  // namespace velmora::test
