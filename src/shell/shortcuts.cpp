/*
 * Turns a key press into one action: closing or confirming the top window, opening a page, running
 * a menu command, or toggling the chat bar or the console. The window stack and the given parts do
 * the work, and nothing is remembered here between presses.
 */
#include "shell/shortcuts.h"

#include "ui/windows.h"

namespace velmora {

void Shortcuts::keyDownHandler(const QKeyEvent& event) {
    // A held key repeats, which would make the chat bar and the console flicker open and shut.
    if (event.isAutoRepeat()) return;
    WindowBasic* top = ui_.windows.stack().activeElement();

    switch (event.key()) {
        // In spite of its name, hideState() is true for a window that shows.
        case Qt::Key_Escape:
            // Not a hidden window: that is the lobby, waiting for a game to load.
            if (top && top->hideState() && !top->noEsc()) top->killWindow();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (top) top->enterPressed();
            break;
        case Qt::Key_F1: parts_.commands.openPage("help_online"); break;
        case Qt::Key_F2:
            if (parts_.menus.bar().activeMenu()) parts_.commands.run("New Game", "Select a Game");
            break;
        case Qt::Key_F6: parts_.commands.openPage("web"); break;
        case Qt::Key_F7:
            if (parts_.server.connected()) parts_.chat.toggle();
            break;
        case Qt::Key_F8: parts_.commands.run(kOpenCardsItem.menu, kOpenCardsItem.item.name); break;
        case Qt::Key_F9: parts_.commands.run(kScoringItem.menu, kScoringItem.item.name); break;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            if (parts_.console) parts_.console->setClose(!parts_.console->close());
            break;
        default: break;
    }
}

}  // namespace velmora
