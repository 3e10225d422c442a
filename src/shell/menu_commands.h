#pragma once

#include "core/signal.h"
#include "shell/configuration.h"
#include "shell/game_host.h"
#include "shell/language_choice.h"
#include "shell/menus.h"
#include "shell/scene_input.h"

namespace velmora {

/// What the items of the menu bar do.
class MenuCommands {
public:
    struct Parts {
        const CurrentGame& game;
        GameHost& host;
        Menus& menus;
        SceneInput& input;
        ChatBar& chat;
        LanguageChoice& languages;
        Backdrop& backdrop;
    };

    MenuCommands(const UiContext& ui, const Backends& backends, const Parts& parts);

    /// Runs an item's command as if it were pressed, provided that the bar holds the item and it is active.
    void run(const QString& menu, const QString& item);

    /// Opens the page that the language table has for a site key.
    void openPage(const QString& key);

    /// The user exits: the program ends, before it asks the page or the phone to close it.
    Signal<> exiting;

private:
    using Command = DropdownElement::Command;

    void bind(const QString& item, Command command);
    void bindWindowsAndPages();
    void bindGameItems();

    /// Binds an item with a tick, whose new state goes to the module.
    void bindSwitch(const QString& item, std::function<void(GameModule&, bool on)> apply);

    void closeGames();
    void helpRules();

    UiContext ui_;
    Backends backends_;
    Parts parts_;
    QHash<QString, Command> commands_;
};

}  // namespace velmora
