#pragma once

#include <QKeyEvent>

#include "shell/menu_commands.h"
#include "ui/debug_console.h"

namespace velmora {

/// The keys that work everywhere.
class Shortcuts {
public:
    struct Parts {
        MenuCommands& commands;
        Menus& menus;
        ChatBar& chat;
        const ServerChannel& server;
        DebugConsole* console;  ///< Only a test build has one.
    };

    Shortcuts(const UiContext& ui, const Parts& parts) : ui_(ui), parts_(parts) {}

    void keyDownHandler(const QKeyEvent& event);

private:
    UiContext ui_;
    Parts parts_;
};

}  // namespace velmora
