#pragma once

#include "core/double_press.h"
#include "ui/controls.h"
#include "ui/ui_context.h"
#include "windows/lobby/lobby_records.h"

namespace velmora {

/// The rooms of the chosen game, with the one that the user is in highlighted.
class RoomList {
public:
    RoomList(QWidget* parent, const QRect& place, const UiContext& ui, Language language);

    void add(const LobbyRoom& room);
    void refresh(const LobbyRoom& room);
    void clear() { grid_->clearRows(); }

    void highlight(const QString& room);

    /// A room's description as it is shown; nothing if the room is not listed.
    std::optional<QString> descriptionOf(const QString& room) const;

    std::function<void(const QString& room)> onPressed;
    std::function<void()> onDoublePress;

private:
    QStringList cellsOf(const LobbyRoom& room) const;
    void doubleOrSingleClick(int row);

    Clock& clock_;
    Language language_;
    DataGrid* grid_;
    QString current_;
    DoublePress presses_;
};

}  // namespace velmora
