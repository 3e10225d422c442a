#pragma once

#include <QString>

namespace velmora {

/// The version that the title bar shows.
inline QString GetGameVersion() {
    return "5.24.7";
}

/// The version that the server is told, and the name of the folder of the game modules.
inline QString GetOnlineVersion() {
    return "456";
}

/// The two behaviours of the one program: a phone's whole screen, or a part of a web page.
enum class Platform { Android, Web };

/// What kind of build this run is.
struct BuildSwitches {
    Platform platform = Platform::Android;
    QString androidType = "velmora";  ///< The build type; the partner build is "ostrel".
    QString appName = "Velmora";      ///< The edition, which selects the advertising identifiers.
    QString single_game;              ///< The title of the only game; empty in a build of all games.
    bool test = false;                ///< A test build: debug console, test-only choices, no sitting out.
    bool stopAdv = false;             ///< Advertising is off.

    bool isAndroid() const { return platform == Platform::Android; }
};

}  // namespace velmora
