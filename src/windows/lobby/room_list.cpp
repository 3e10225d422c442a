/*
 * Fills a sortable grid with rooms and turns presses on its rows into two callbacks. The room's
 * name keys its row, so refresh(), highlight() and descriptionOf() find it wherever sorting has
 * put it. Row presses pass through doubleOrSingleClick(), which reports the room of a single press
 * and keeps a double one on the current room.
 */
#include "windows/lobby/room_list.h"

namespace velmora {
namespace {

constexpr int kDescriptionColumn = 3;

}  // namespace

RoomList::RoomList(QWidget* parent, const QRect& place, const UiContext& ui, Language language)
    : clock_(ui.clock), language_(std::move(language)) {
    const auto text = [this](const char* key) { return language_->GetLanguageText(key); };
    grid_ = addGrid(parent, place,
                    {{text("Room"), 110},
                     {text("Tables"), 70, Qt::AlignHCenter},
                     {text("Players"), 70, Qt::AlignHCenter},
                     {text("Description")}},
                    ui.stage.isAndroid() ? 20 : 17);
    grid_->setSortable(true);
    grid_->onRowPressed = [this](int row) { doubleOrSingleClick(row); };
}

void RoomList::add(const LobbyRoom& room) {
    // The key is the name as it came, while the cells hold translated text.
    grid_->addRow(cellsOf(room), room.Room);
}

void RoomList::refresh(const LobbyRoom& room) {
    if (const auto row = grid_->rowOf(room.Room)) grid_->setRow(*row, cellsOf(room));
}

void RoomList::highlight(const QString& room) {
    current_ = room;
    grid_->setSelectedRow(grid_->rowOf(room));
}

std::optional<QString> RoomList::descriptionOf(const QString& room) const {
    const auto row = grid_->rowOf(room);
    return row ? std::optional(grid_->cell(*row, kDescriptionColumn)) : std::nullopt;
}

QStringList RoomList::cellsOf(const LobbyRoom& room) const {
    QStringList cells{room.Room, room.Tables, room.Players, room.Description};
    for (QString& cell : cells) cell = language_->GetLanguageText(cell);
    return cells;
}

void RoomList::doubleOrSingleClick(int row) {
    // A single press only reports the room; current_ changes when highlight() is called.
    if (!presses_.isDouble(clock_.now())) return onPressed(grid_->rowKey(row));
    highlight(current_);  // The second press may have slipped onto another row.
    onDoublePress();
}

}  // namespace velmora
