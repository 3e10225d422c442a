#pragma once

#include "support/scripted_random.h"
#include "support/table/table_rig.h"

namespace velmora::test {

/// The base of a game's own rig: a TableRig whose chance the test dictates, and what a user does in every game.
class GameRig {
public:
    explicit GameRig(RigOptions options = {});

    ScriptedRandom draws;
    TableRig rig;

    // Waiting. These throw if it does not come to that.

    void await(const std::function<bool()>& done);
    void awaitWindow(const QString& id);

    /// The window on top.
    WindowBasic& window() const;
    /// Clicks its button with the text of this language key.
    void click(const QString& key);

    /// The sound ids that were played since the last time of asking, but for the cards' own.
    std::vector<int> takeVoices();
};

}  // namespace velmora::test
