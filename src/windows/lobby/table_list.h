#pragma once

#include <vector>

#include "core/double_press.h"
#include "core/player_lists.h"
#include "ui/controls.h"
#include "ui/ui_context.h"
#include "windows/lobby/lobby_records.h"

namespace velmora {

/// The tables of the room: their records, the grid of those that pass the filters, and the one that is selected.
class TableList {
public:
    /// `place` is the grid's; the filter line goes above it.
    TableList(QWidget* parent, const QRect& place, const UiContext& ui, Language language, const PlayerLists& lists);

    /// False, and nothing changes, if its owner has a table already. An unlisted table waits for the next filtering.
    bool add(const LobbyTable& table, bool listed = true);
    void refresh(const LobbyTable& table);
    void remove(const QString& owner);
    void clear();

    /// Heads the rating column as the stakes, or not.
    void showStakes(bool stakes);

    /// Lists the tables anew, by the filters as they are now.
    void ExequteFilter();

    /// Null if there is none. Good until the list next changes.
    const LobbyTable* selected() const;
    bool isSelected(const QString& owner) const { return owner == selectedOwner_; }
    void select(std::optional<QString> owner);

    std::function<void()> onSelected;  ///< The user has picked another table, or none.
    std::function<void()> onReviewed;  ///< He has pressed the grid or changed a filter.
    std::function<void()> onDoublePress;

    /// The picture beside the filters, which opens the friends list.
    PictureWidget& friendsIcon() const { return *friendsIcon_; }

private:
    void addFilters(QWidget* parent, QPoint topLeft);
    void selectGamesRow(std::optional<QString> owner);
    void rowPressed(int row);
    void resorted();
    void listIfWanted(const LobbyTable& table);
    void fillRow(int row, const LobbyTable& table);
    bool ExistInSearchFilter(const LobbyTable& table) const;
    bool ExistInFriendList(const LobbyTable& table) const;

    UiContext ui_;
    Language language_;
    const PlayerLists& lists_;

    std::vector<LobbyTable> gamesArr_;
    std::optional<QString> selectedOwner_;
    std::optional<QString> old_select_;  ///< The selection before the latest press on a row.
    DoublePress presses_;

    DataGrid* grid_;
    QLineEdit* friendsInput_ = nullptr;
    CheckBox* friendsCheckBox_ = nullptr;
    PictureWidget* friendsIcon_ = nullptr;
};

}  // namespace velmora
