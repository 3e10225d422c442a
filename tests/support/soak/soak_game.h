#pragma once

#include <map>

#include "support/soak/table_player.h"

namespace velmora::test {

/// A game as the simulation knows it.
struct SoakGame {
    using PlayerMaker = std::function<std::unique_ptr<TablePlayer>(const Chair&)>;

    /// The game code that loads it offline, and its variant.
    QString code;
    std::optional<int> variant;
    PlayerMaker player;
    /// In the table's own time. A match that lasts longer counts as stalled.
    Millis longestMatch = 3h;
    /// Online, when the host changes: the watcher's player sits down again as soon as the watcher sees the table from
    /// the new host's seat, rather than once the change has long settled. For a game whose watcher scores on his own
    /// what the new host sends him, so that his player has to see it.
    bool watcherBackAtOnce = false;
};

template <class Player>
std::unique_ptr<TablePlayer> makePlayer(const Chair& chair) {
    return std::make_unique<Player>(chair);
}

/// Gives a game its name on the command line. A file adds one by defining a SoakEntry at namespace scope.
struct SoakEntry {
    SoakEntry(const QString& name, SoakGame game) { all().emplace(name, std::move(game)); }

    static std::map<QString, SoakGame>& all() {
        static std::map<QString, SoakGame> games;
        return games;
    }
};

}  // namespace velmora::test
