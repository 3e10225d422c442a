/*
 * Registers the game menu and the start windows, and builds the install prompt for games that
 * cannot be played here. A start window is registered under its game's title, which is also handed
 * to its constructor, so one class can serve several games.
 */
#include "windows/start/start_services.h"

#include "core/text.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/start/new_game_window.h"
#include "windows/start/start_windows.h"

namespace velmora {
namespace {

template <class Window>
void registerStartWindow(const UiContext& ui, const StartServices& services, const QString& title) {
    // The factory runs later, so it captures copies. The copied StartServices still refers to the
    // same objects, which must outlive the registration.
    ui.windows.registerWindow(
        title, [=](const Language& language) { return std::make_unique<Window>(ui, language, services, title); },
        {.keepTopOnStage = false});
}

}  // namespace

void registerStartWindows(const UiContext& ui, const StartServices& services) {
    // The menu's constructor takes no title, so it does not go through registerStartWindow.
    ui.windows.registerWindow<NewGameWindow>(window_id::kGameMenu, services);
    for (const char* title : {"Schnapsen (66)", "Sergeant Major (3-5-8)", "Ludo", "OKEY"}) {
        registerStartWindow<OfflineGameBasic>(ui, services, title);
    }
    for (const char* title : {"Backgammon", "Tabla"}) registerStartWindow<OfflineGameBackgammon>(ui, services, title);
    registerStartWindow<OfflineGameBelotWindow>(ui, services, "Belote");
    registerStartWindow<OfflineGameBridge>(ui, services, "Bridge");
}

void showInstallPrompt(const UiContext& ui, Web& web, const QString& title, const QString& openAfterClose) {
    const Language language = ui.windows.language();
    const QString question = language->GetLanguageText(
        "To play (game) you need to install 'Velmora' on your computer. Do you want to install 'Velmora'?");
    // This runs when the box is answered, after the function has returned: language is therefore
    // copied, while web must still exist.
    const auto gotoDownload = [&web, language] { web.openPage(language->GetLanguageText("downloads_online")); };
    // The question is translated before the name goes in, so each translation has to keep
    // "(game)". For Ludo in English it begins "To play Ludo you need".
    ui.windows.MessageBox(text::replaceFirst(question, "(game)", language->GetLanguageText(title)), BoxKind::YesNoError,
                          {.yesFunc = gotoDownload, .openAfterClose_ = openAfterClose});
}

}  // namespace velmora
