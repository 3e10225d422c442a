/*
 * Builds the game menu from the build, the platform and the affiliate settings, then acts on the
 * entry that was clicked. An entry is an untranslated name that serves as the language key, as the
 * value compared in choose and, for a playable game, as the id of its start window. Whatever is
 * chosen, the menu then closes.
 */
#include "windows/start/new_game_window.h"

#include "ui/controls.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"

namespace velmora {
namespace {

const QString kOnlineGame = "Online Game";
const QString kExit = "Exit";

// A playable name must match a title registered in registerStartWindows, since choose opens the
// window by that name.
const QStringList kOwnGames{"Belote", "Schnapsen (66)", "Bridge", "Sergeant Major (3-5-8)", "Ludo", "OKEY"};
const QStringList kPageGames{"Backgammon"};
const QStringList kUnfinishedGames{"Poker", "Svara", "Black Jack", "Domino", "Monopoly"};

constexpr int kWidth = 220;
constexpr int kButtonWidth = 180;
constexpr int kMargin = 10;
constexpr QColor kNotReady{0x66, 0x66, 0x66};

QStringList gamesOf(const StartServices& services) {
    // The order matters: a build for a single game lists just that one on every platform, and
    // Android is settled before the affiliate is asked.
    if (!services.build.single_game.isEmpty()) return {services.build.single_game};
    if (services.build.isAndroid()) return kOwnGames;
    return services.affiliate.ShowUnfinishedGames() ? allMenuGames() : kOwnGames + kPageGames;
}

/// On a phone the buttons fill four fifths of the screen's shorter side.
qreal pitchOf(const Stage& stage, qsizetype buttons) {
    if (!stage.isAndroid()) return 30;
    // Dividing by screencoef undoes the scale given to the window. A 1920 by 1080 stage with a
    // coefficient of 2 and 8 entries gives 0.8 * 1080 / 2 / 8 = 54.
    return 0.8 * std::min(stage.getStageWidth(), stage.getStageHeight()) / stage.screencoef() / buttons;
}

}  // namespace

QStringList allMenuGames() {
    return kOwnGames + kPageGames + kUnfinishedGames;
}

NewGameWindow::NewGameWindow(const UiContext& ui, const Language& language, const StartServices& services)
    : WindowBasic(ui, language,
                  {.title = language->GetLanguageText("Select a Game"),
                   .size = {kWidth, kWidth},
                   .scale = ui.stage.screencoef()}),
      services_(services) {
    const QStringList entries = gamesOf(services) << kOnlineGame << kExit;
    const qreal pitch = pitchOf(ui.stage, entries.size());
    resize({size().width(), titleHeight() + 2 * kMargin + qRound(entries.size() * pitch)});

    // The position stays fractional and is rounded for each button, so rounding errors do not add
    // up down the menu.
    qreal top = titleHeight() + kMargin;
    for (const QString& entry : entries) {
        // A button takes 85 percent of the pitch and leaves the rest as a gap: at 54 it is 46
        // high.
        const QRect place((size().width() - kButtonWidth) / 2, qRound(top), kButtonWidth, qRound(0.85 * pitch));
        auto* button = addButton(
            content(), place, text(entry), [this, entry] { choose(entry); }, Trigger::Click);
        if (entry == kOnlineGame) {
            button->setPrimary();
        } else if (entry != kExit && !isPlayable(entry)) {
            // A grey entry can still be clicked and then leads to the install prompt.
            button->setTextColor(kNotReady);
        }
        top += pitch;
    }
}

bool NewGameWindow::isPlayable(const QString& entry) const {
    return isGameReady(entry, services_.build.test);
}

void NewGameWindow::choose(const QString& entry) {
    if (entry == kOnlineGame) {
        ui().windows.CreateWindow(window_id::kLogin);
    } else if (entry == kExit) {
        // On other platforms this entry does no more than close the menu.
        if (services_.build.isAndroid()) services_.hostingPage.exitApp();
    } else if (isPlayable(entry)) {
        ui().windows.CreateWindow(entry);
    } else {
        showInstallPrompt(ui(), services_.web, entry, window_id::kGameMenu);
    }
    // Closing comes last, because entry refers to the copy held by the button's handler, which may
    // go with the window.
    killWindow();
}

}  // namespace velmora
