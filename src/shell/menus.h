#pragma once

#include "shell/current_game.h"
#include "ui/dropdown_menu.h"
#include "ui/picture_item.h"

namespace velmora {

/// Keeps the menu bar in step with the program: which items it has, whether it answers, and on a phone whether it
/// shows or has made way for the table, leaving only its button.
class Menus {
public:
    Menus(const UiContext& ui, CurrentGame& game, const BuildSwitches& build, ProfileStore& profile);

    DropdownMenu& bar() { return bar_; }

    /// The lower edge of the bar while it shows.
    qreal bottom() const { return kTitleBarHeight + bar_.height(); }

    void showMenu() { bar_.setY(kTitleBarHeight); }

    /// Fades the bar in from nothing, as it does from the start.
    void fadeIn();
    void hideMenu();

    /// The bar answers exactly while no window is open.
    void followWindows();

    /// Keeps the bar from answering while the program waits for something that will open a window or start a game.
    void suspend();

    void setLanguage(const Language& language);
    void tickLanguage(const QString& name) { bar_.tickCheck(true, kLanguageMenu, name); }

    // The two display switches of an online table.
    void checkPictures(bool show);
    void checkRating(bool show);

private:
    void addGameItems(const GameMenuItems& wanted, bool online);
    void removeGameItems();
    void setOnlineItemsActive(bool active);

    UiContext ui_;
    const CurrentGame& game_;
    ProfileStore& profile_;
    DropdownMenu bar_;
    PictureItem button_;
    Tween fade_;
};

}  // namespace velmora
