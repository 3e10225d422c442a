#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace velmora {

/// The items that a game adds to the menu bar while it is loaded.
struct GameMenuItems {
    bool autoDice = false;
    bool scoring = false;
    bool openCards = false;  ///< Offline only.
    bool autoRelease = false;
    bool openTiles = false;
};

/// The seat whose figure sits at each side of the table; 0 where none does.
struct SideSeats {
    int right = 0;
    int top = 0;
    int left = 0;
};

/// All that the shell knows of a game. Some rows are games whose modules are not ours: asking for one fails cleanly.
struct GameInfo {
    QString id;                  ///< What the module calls itself; also the name of its file.
    QString folder;              ///< The folder of the module file.
    std::vector<QString> codes;  ///< The game codes that load it, besides those of its titles.
    int seats = 0;               ///< Of a table that this client creates; 0 if it cannot create one.
    std::optional<int> computerRating;
    QString rulesKey;  ///< The site key of its rules page.
    GameMenuItems menu;
    SideSeats sides;
    QString adLabel;  ///< What the advertising page is told that the game is.
};

/// A game, or a variant of one, by the English title under which the server and the lobby know it.
struct GameTitle {
    QString title;
    QString id;
    std::optional<int> variant;  ///< What the module is handed, and keeps as its `type`.
    QString createCode;
    QString joinCode;
    QString watchCode;
    QString historyKey;  ///< The profile key of its match history.
    bool testOnly = false;
};

const std::vector<GameInfo>& gameCatalogue();
const std::vector<GameTitle>& gameTitles();

/// These give null when there is no such row.
const GameInfo* findGame(const QString& id);
const GameTitle* findTitle(const QString& title);
const GameTitle* findTitle(const QString& id, std::optional<int> variant);

/// Whether a title, or an entry of the game menu, can be played; for the others the user is offered the download.
bool isGameReady(const QString& title, bool testBuild);

/// The module that a game code asks for.
struct ModuleChoice {
    QString folder;
    QString file;
    std::optional<int> variant;  ///< Only for a game that takes one.
};

/// Whether the code names a game that has variants, such as Bridge.
bool hasVariants(const QString& code);

/// Nothing if the code could not be the name of a module, or names a game that has variants without one. A code that
/// is not listed is both folder and file.
std::optional<ModuleChoice> chooseModule(const QString& code, std::optional<int> variant);

}  // namespace velmora
