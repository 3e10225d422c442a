/*
 * Keeps the table records in gamesArr_ and shows those that pass the two filters in a grid, with
 * the owner's name as the key in both. The selection is an owner's name as well, so it survives
 * sorting and filtering, and a selected table may be out of sight. Presses go through
 * selectGamesRow(), which calls back, whereas select() changes the selection silently. After
 * sorting, filtering or a removal, select() runs again to find the row anew.
 */
#include "windows/lobby/table_list.h"

#include "core/log.h"
#include "windows/lobby/panel.h"

namespace velmora {
namespace {

constexpr int kLongestSearch = 50;

}  // namespace

TableList::TableList(QWidget* parent, const QRect& place, const UiContext& ui, Language language,
                     const PlayerLists& lists)
    : ui_(ui),
      language_(std::move(language)),
      lists_(lists),
      grid_(addGrid(parent, place, {}, ui.stage.isAndroid() ? 28 : 19)) {
    addFilters(parent, place.topLeft() - QPoint(0, 23));
    showStakes(false);
    grid_->setSortable(true);
    grid_->setAutoScroll(false);
    grid_->onRowPressed = [this](int row) { rowPressed(row); };
    grid_->onBlankPressed = [this] { selectGamesRow(std::nullopt); };
    grid_->onSorted = [this] { resorted(); };
}

void TableList::addFilters(QWidget* parent, QPoint topLeft) {
    const auto at = [topLeft](int x, int width) { return QRect(topLeft + QPoint(x, 0), QSize(width, 20)); };
    addHeading(parent, at(2, 74), language_->GetLanguageText("Tables"));
    friendsInput_ = addTextInput(parent, at(80, 120),
                                 {.maxChars = kLongestSearch, .onEdited = [this](const QString&) { ExequteFilter(); }});
    friendsCheckBox_ =
        addCheckBox(parent, {}, language_->GetLanguageText("Friends"), false, [this](bool) { ExequteFilter(); });
    // The label's width depends on the language, so the box is measured before it is placed. At a
    // width of 60 it ends at 212 + 60 = 272, and the icon starts at 278.
    const int labelled = friendsCheckBox_->sizeHint().width();
    friendsCheckBox_->setGeometry(at(212, labelled));
    friendsIcon_ = addPicture(parent, at(218 + labelled, 20), ui_.assets, "files/add_friend.gif");
}

bool TableList::add(const LobbyTable& table, bool listed) {
    if (std::ranges::count(gamesArr_, table.name_, &LobbyTable::name_) > 0) {
        traceOut("setNewGame: " + table.name_ + " has a table already");
        return false;
    }
    gamesArr_.push_back(table);
    if (listed) listIfWanted(table);
    return true;
}

// A table keeps the game and the kind it was made with; an update brings its seats, state and people.
void TableList::refresh(const LobbyTable& table) {
    const auto known = std::ranges::find(gamesArr_, table.name_, &LobbyTable::name_);
    if (known == gamesArr_.end()) return;
    LobbyTable updated = table;
    updated.game_ = known->game_;
    updated.type_ = known->type_;
    *known = std::move(updated);
    // The filters are not run again here: a listed table stays listed, and one without a row gets
    // none.
    if (const auto row = grid_->rowOf(known->name_)) fillRow(*row, *known);
}

void TableList::remove(const QString& owner) {
    std::erase_if(gamesArr_, [&](const LobbyTable& table) { return table.name_ == owner; });
    if (const auto row = grid_->rowOf(owner)) grid_->removeRow(*row);
    // Even when another table was selected, its row may have moved up, so it is looked up again.
    select(isSelected(owner) ? std::nullopt : selectedOwner_);
}

void TableList::clear() {
    gamesArr_.clear();
    grid_->clearRows();
    selectedOwner_.reset();
}

void TableList::showStakes(bool stakes) {
    const auto text = [this](const char* key) { return language_->GetLanguageText(key); };
    const GridColumn value = stakes ? GridColumn{text("Buy In") + ", " + text("Big Blind"), 130, Qt::AlignHCenter}
                                    : GridColumn{text("Rating"), 63, Qt::AlignHCenter};
    // fillRow() writes its cells in this order; only the fourth column differs with the stakes.
    grid_->setColumns({{text("Status"), 58, Qt::AlignHCenter},
                       {text("Username"), 120},
                       {text("Players"), 60, Qt::AlignHCenter},
                       value,
                       {text("Other players")}});
}

void TableList::ExequteFilter() {
    grid_->clearRows();
    for (const LobbyTable& table : gamesArr_) listIfWanted(table);
    // A selected table that the filters hide loses its highlight but stays selected, and is
    // highlighted again once it passes.
    select(selectedOwner_);
    onReviewed();
}

const LobbyTable* TableList::selected() const {
    const auto table = std::ranges::find_if(gamesArr_, [this](const auto& row) { return isSelected(row.name_); });
    return table == gamesArr_.end() ? nullptr : &*table;
}

void TableList::select(std::optional<QString> owner) {
    selectedOwner_ = std::move(owner);
    grid_->setSelectedRow(selectedOwner_ ? grid_->rowOf(*selectedOwner_) : std::nullopt);
}

void TableList::selectGamesRow(std::optional<QString> owner) {
    // The comparison has to come before select(), which overwrites selectedOwner_.
    const bool changed = owner != selectedOwner_;
    select(std::move(owner));
    if (changed) onSelected();
    onReviewed();
}

// The selection is weighed against the one before the last press on a row, so that a table picked by that press
// has its description asked for again.
void TableList::resorted() {
    select(selectedOwner_);
    // With A selected and B pressed, old_select_ is A, so sorting calls onSelected() for B. A
    // second press on B makes old_select_ B, and sorting then calls only onReviewed().
    if (selectedOwner_ && selectedOwner_ != old_select_) onSelected();
    onReviewed();
}

void TableList::rowPressed(int row) {
    const QString owner = grid_->rowKey(row);
    old_select_ = selectedOwner_;
    // isDouble() stands first so that it is told of each press, whichever row is hit. Quick
    // presses on A and then B make no double press, as A is still selected at the second.
    const bool again = presses_.isDouble(ui_.clock.now()) && isSelected(owner);
    selectGamesRow(owner);
    if (again) onDoublePress();
}

void TableList::listIfWanted(const LobbyTable& table) {
    // A table without an owner's name is kept in gamesArr_ but gets no row.
    if (table.name_.isEmpty() || !ExistInSearchFilter(table) || !ExistInFriendList(table)) return;
    fillRow(grid_->addRow({}, table.name_), table);
}

void TableList::fillRow(int row, const LobbyTable& table) {
    const auto status = table.status_icon();
    // A table without a status picture is logged, and its row is still filled.
    if (!status) traceError("LobbyWindow", "no status picture for the table of " + table.name_);
    grid_->setRow(row, {{}, table.name_, table.pi_, table.rating_, table.otherPlayers()});
    grid_->setCellPicture(row, 0, ui_.assets, status.value_or(QString()));
}

bool TableList::ExistInSearchFilter(const LobbyTable& table) const {
    return table.people().contains(friendsInput_->text(), Qt::CaseInsensitive);
}

bool TableList::ExistInFriendList(const LobbyTable& table) const {
    // With the box ticked, one friend among the table's people is enough.
    return !friendsCheckBox_->isChecked() ||
           std::ranges::any_of(GetFiltredUsernames(table.people()),
                               [this](const QString& name) { return lists_.ExistInFriendsList(name); });
}

}  // namespace velmora
