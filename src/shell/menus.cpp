/*
 * Builds the menu bar once and then alters it on the game's signals: a start adds the items that
 * the game wants, and an unload takes them out. Whether the bar answers follows from the window
 * stack; whether it is in view depends, on Android, on a running game. The display switches are
 * kept in the profile, from which the constructor restores them.
 */
#include "shell/menus.h"

#include "ui/windows.h"

namespace velmora {
namespace {

const QString kOnlineMenu = "Online Game";
constexpr int kOutOfView = -50;

bool usesCards(const QString& game) {
    return QStringList{"Belote", "Schnapsen (66)", "Bridge", "Sergeant Major (3-5-8)"}.contains(game);
}

/// Of the Backgammon family, only the match of three games keeps a score.
bool isBackgammonMatch(const GameTitle* title) {
    // Without a title there is no match.
    return title && title->title == u"Backgammon 3 in 1";
}

}  // namespace

Menus::Menus(const UiContext& ui, CurrentGame& game, const BuildSwitches& build, ProfileStore& profile)
    : ui_(ui), game_(game), profile_(profile), bar_(ui, profile), button_(ui.assets), fade_(ui.clock) {
    bar_.initMenu(MainMenuXML(), ui.windows.language());
    fadeIn();

    // The bar is in the language already.
    tickLanguage(ui.windows.language()->name());
    // A profile without the flag counts as on. The call writes the value back as it sets the tick.
    checkPictures(profile.flag("checkPictures", true));
    checkRating(profile.flag("checkRating", true));
    if (!build.single_game.isEmpty() && !usesCards(build.single_game)) {
        bar_.getItemById("Options", "Cards")->setActive(false);
    }

    if (ui.stage.isAndroid()) {
        button_.setPicture("files/RES/menu.gif");
        button_.setSize({bar_.height(), bar_.height()});
        button_.setY(kTitleBarHeight);
        ui.stage.add(button_, Layer::MenuButton);
    }

    game.started.connect([this] {
        addGameItems(game_.info()->menu, game_.IsGameOnline());
        setOnlineItemsActive(game_.IsGameOnline());
        followWindows();
        hideMenu();
    });
    game.openCardsEnded.connect([this] { bar_.tickCheck(false, kOpenCardsItem.menu, kOpenCardsItem.item.name); });
    // A closed table brings the bar back but keeps the game's items; they go with the unload.
    game.closed.connect([this] { showMenu(); });
    game.unloaded.connect([this] {
        removeGameItems();
        setOnlineItemsActive(false);
        followWindows();
        showMenu();
    });
}

void Menus::fadeIn() {
    bar_.setOpacity(0);
    fade_.fade(bar_, 1);
}

void Menus::hideMenu() {
    // Only Android has the menu button, so elsewhere the bar stays where it is.
    if (!ui_.stage.isAndroid() || !game_.running()) return;
    bar_.menuFocusOut();
    // The bar moves up by at least its own height: one of 30 goes to -50, one of 80 to -80.
    bar_.setY(std::min<qreal>(kOutOfView, -bar_.height()));
}

void Menus::followWindows() {
    if (!ui_.windows.stack().empty()) return suspend();
    bar_.activateDropdown();
}

void Menus::suspend() {
    bar_.menuFocusOut();
    bar_.deactivateDropdown();
}

void Menus::setLanguage(const Language& language) {
    bar_.setLang(language);
    tickLanguage(language->name());
}

void Menus::checkPictures(bool show) {
    profile_.writeFlag("checkPictures", show);
    bar_.tickCheck(show, kOnlineMenu, "Show Pictures");
}

void Menus::checkRating(bool show) {
    profile_.writeFlag("checkRating", show);
    bar_.tickCheck(show, kOnlineMenu, "Show Rating");
}

void Menus::addGameItems(const GameMenuItems& wanted, bool online) {
    const auto addUnticked = [this](const GameMenuItem& item) {
        // The zero is stored before the item goes in, so that open cards or tiles from an earlier
        // game do not carry over.
        profile_.WriteProfileInt("dm_" + item.item.name, 0);
        bar_.addItem(item);
    };
    if (wanted.autoDice) bar_.addItem(kAutoDiceItem);
    if (wanted.scoring || isBackgammonMatch(game_.title())) bar_.addItem(kScoringItem);
    // Open cards are for offline games only; the other items do not depend on being online.
    if (wanted.openCards && !online) addUnticked(kOpenCardsItem);
    if (wanted.autoRelease) bar_.addItem(kAutoReleaseItem);
    if (wanted.openTiles) addUnticked(kOpenTilesItem);
}

void Menus::removeGameItems() {
    // This goes through all five, whichever were added, so it need not know which game is leaving.
    for (const GameMenuItem& item : {kAutoDiceItem, kScoringItem, kOpenCardsItem, kOpenTilesItem, kAutoReleaseItem}) {
        bar_.deleteItem(item);
    }
}

void Menus::setOnlineItemsActive(bool active) {
    for (const char* item : {"Chat", "Show Pictures", "Show Rating"}) {
        bar_.getItemById(kOnlineMenu, item)->setActive(active);
    }
}

}  // namespace velmora
