/*
 * Ties the names of menu items to what they do. The constructor binds them all once, and bind()
 * gives the bar the same wrapped command that it keeps for run(), so both ways put the scene in
 * order and close the open menu before they act. Items that need a game look its module up at each
 * press, because modules come and go while the bindings stay.
 */
#include "shell/menu_commands.h"

#include "ui/windows.h"
#include "windows/api/window_ids.h"

namespace velmora {

MenuCommands::MenuCommands(const UiContext& ui, const Backends& backends, const Parts& parts)
    : ui_(ui), backends_(backends), parts_(parts) {
    bind("Select a Game", [this](auto&) { parts_.host.OnNewGame(); });
    bind("Exit", [this](auto&) { closeGames(); });
    bind("Chat", [this](auto&) { parts_.chat.toggle(); });
    bind("Rules", [this](auto&) { helpRules(); });
    bindWindowsAndPages();
    bindGameItems();

    for (const QString& name : menuLanguages()) {
        bind(name, [this, name](auto&) {
            parts_.languages.changeLanguage(name, ui_.clock, parts_.backdrop.preloader());
            parts_.menus.tickLanguage(name);
        });
    }
}

void MenuCommands::run(const QString& menu, const QString& item) {
    // The menu serves only to find the element; commands_ is keyed by the item's name alone, so a
    // name must not stand for two commands. A game's own items may be absent, which gives null and
    // does nothing.
    DropdownElement* element = parts_.menus.bar().getItemById(menu, item);
    if (element && element->getActive()) commands_.value(item)(*element);
}

// Without a site address the pages have nowhere to come from, which the player should not have to guess.
void MenuCommands::openPage(const QString& key) {
    if (!backends_.web.openPage(ui_.windows.language()->GetLanguageText(key))) {
        ui_.windows.MessageBox("This page is not available.");
    }
}

void MenuCommands::bind(const QString& item, Command command) {
    // The closure outlives this call, so it holds its own copies of the name and the command.
    commands_[item] = [this, command = std::move(command), item](DropdownElement& element) {
        // A press beside the chat bar hides it on a phone, which would turn this item's "hide" into "show".
        if (item == u"Chat") {
            parts_.menus.hideMenu();
        } else {
            parts_.input.clickOnScene();
        }
        parts_.menus.bar().menuFocusOut();
        command(element);
    };
    parts_.menus.bar().setCommand(item, commands_[item]);
}

void MenuCommands::bindWindowsAndPages() {
    const std::pair<QString, QString> windows[]{
        {"Players Names", window_id::kPlayersNames},
        {"Speed", window_id::kSpeed},
        {"Cards", window_id::kCards},
        {"Sound", window_id::kSound},
        {"Statistics", window_id::kStatistics},
        {"Ignore Players", window_id::kIgnoreList},
        {"Friends list", window_id::kFriendsList},
    };
    // The array is gone once this method returns, so each closure copies its id.
    for (const auto& [item, id] : windows) bind(item, [this, id = id](auto&) { ui_.windows.CreateWindow(id); });

    const std::pair<QString, QString> pages[]{
        {"Web Site", "web"},
        {"Author", "about_author_online"},
        {"About The Game", "about_games_online"},
        {"Instructions", "online_game_help"},
        {"Tournaments", "tournaments_online"},
        {"Help", "help_online"},
    };
    for (const auto& [item, key] : pages) bind(item, [this, key = key](auto&) { openPage(key); });
}

void MenuCommands::bindGameItems() {
    // This asks running() where the switches below ask module(). Either may be null, and then the
    // press only closes the menu.
    bind("Scoring", [this](auto&) {
        if (GameModule* module = parts_.game.running()) module->infoScoring();
    });

    for (const GameMenuItem& open : {kOpenCardsItem, kOpenTilesItem}) {
        bindSwitch(open.item.name, [this, open](GameModule& module, bool on) {
            // The return stands before the tick, so that a press without effect leaves tick and
            // module in agreement.
            if (module.table().OP) return;
            parts_.menus.bar().tickCheck(on, open.menu, open.item.name);
            module.setOpenCards(on);
        });
    }
    bindSwitch(kAutoReleaseItem.item.name, [this](GameModule& module, bool on) {
        parts_.menus.bar().tickCheck(on, kAutoReleaseItem.menu, kAutoReleaseItem.item.name);
        backends_.profile.WriteProfileInt("automatic_release", on ? 1 : 0);
        module.setAutomaticRelease(on);
    });
    bindSwitch(kAutoDiceItem.item.name, [this](GameModule& module, bool on) {
        parts_.menus.bar().tickCheck(on, kAutoDiceItem.menu, kAutoDiceItem.item.name);
        backends_.profile.WriteProfileInt("automatic_td", on ? 1 : 0);
        module.setAutomaticDice(on);
    });
    bindSwitch("Show Pictures", [this](GameModule& module, bool on) {
        // checkPictures() also writes the profile, so only the module is left to tell.
        parts_.menus.checkPictures(on);
        module.showPictures(on);
    });
    bindSwitch("Show Rating", [this](GameModule& module, bool on) {
        parts_.menus.checkRating(on);
        module.showRating(on);
    });
}

void MenuCommands::bindSwitch(const QString& item, std::function<void(GameModule&, bool)> apply) {
    bind(item, [this, apply = std::move(apply)](const DropdownElement& element) {
        // The wanted state is the opposite of the present tick: a ticked item gives false. Each
        // handler must move the tick itself, or the next press would ask for the same state again.
        if (GameModule* module = parts_.game.module()) apply(*module, !element.getIsTicket());
    });
}

void MenuCommands::closeGames() {
    exiting();
    ui_.stage.isAndroid() ? backends_.hostingPage.exitApp() : backends_.hostingPage.CloseWindow();
}

void MenuCommands::helpRules() {
    const GameInfo* game = parts_.game.info();
    // With no game the general page opens. A game whose key is empty opens nothing.
    const QString key = game ? game->rulesKey : "about_games_online";
    if (!key.isEmpty()) openPage(key);
}

}  // namespace velmora
