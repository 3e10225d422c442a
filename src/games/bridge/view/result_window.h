#pragma once

#include "games/bridge/rules/match.h"
#include "games/table/table_dialogs.h"

namespace velmora::bridge {

/// The score of a match: the sheet of a rubber, or the board list of a duplicate match.
class ResultWindow : public GameDialog {
public:
    static QString idFor(Variant type);

    /// Opens the match's window, or refills the one that is open. With `then` the game waits on it; without, as from
    /// the menu, it is only looked at.
    static void show(TableDialogs& dialogs, const Match& match, TableDialogs::Action then = {});
    /// Refills the window, if it is open.
    static void refresh(TableDialogs& dialogs, const Match& match);

    /// Fills the grids anew.
    virtual void AddRezults(const Match& match) = 0;

protected:
    /// The OK button is in the bottom right corner.
    ResultWindow(const UiContext& ui, const Language& language, QSize size);
};

}  // namespace velmora::bridge
