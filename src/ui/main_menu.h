#pragma once

#include <QString>
#include <vector>

namespace velmora {

struct MenuItemDefinition {
    /// The English name: the item's identity, the key of its label and, after "dm_", the profile key of its tick.
    QString name;
    bool tick = false;
    bool active = true;
    /// The item acts at once; otherwise its label ends in "...".
    bool directCommand = true;
    QString shortcut;
    /// A separator runs above the item.
    bool line = false;
};

struct MenuDefinition {
    QString name;
    std::vector<MenuItemDefinition> items;
};

/// The menu that is never translated, so that it can be found in any language, and that has at most one tick.
inline const QString kLanguageMenu = QStringLiteral("Language");

/// The menu definition: the bar as it is while no game is loaded.
std::vector<MenuDefinition> MainMenuXML();

/// An item that is in the bar only while a game that uses it is loaded.
struct GameMenuItem {
    QString menu;
    QString after;
    MenuItemDefinition item;
};

inline const GameMenuItem kOpenCardsItem{"Options", "Players Names", {.name = "Open Cards"}};
inline const GameMenuItem kOpenTilesItem{"Options", "Players Names", {.name = "Open Tiles"}};
inline const GameMenuItem kAutoReleaseItem{"Options", "Sound", {.name = "Automatic release"}};
inline const GameMenuItem kAutoDiceItem{"Options", "Sound", {.name = "Automatic dice throw", .directCommand = false}};
inline const GameMenuItem kScoringItem{"Information", "Web Site", {.name = "Scoring", .directCommand = false}};

}  // namespace velmora
