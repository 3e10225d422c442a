/*
 * Builds a table on QTableWidget whose cells keep text, row key and picture path in the item
 * itself, so that all three move together when rows are sorted. The delegate and the headings are
 * nested classes that paint straight from the grid's own fields, and so each holds a reference to
 * it. A press on a row selects it and then tells the owner; a click on a heading runs the grid's
 * own sort, which also remembers column and direction for the mark in the heading. Adding a row
 * drops that mark again.
 */
#include "ui/data_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/log.h"
#include "ui/look.h"
#include "ui/marks.h"
#include "ui/picture_item.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

// Set on the item in column 0 alone, which is where rowKey() looks.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;
constexpr int kHeadingHeight = 20;

/// Sorts numbers by their value and before all other texts, and those whatever their case.
class Cell final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    // The table's sort compares cells with this. "9" ranks {false, 9, "9"}, "10" ranks {false, 10,
    // "10"} and "Abc" ranks {true, 0, "abc"}, so ascending order is 9, 10, Abc, where plain text
    // order would put 10 before 9. Descending order turns all of it round, so texts then come
    // before numbers.
    bool operator<(const QTableWidgetItem& other) const override { return rank(*this) < rank(other); }

private:
    static std::tuple<bool, qlonglong, QString> rank(const QTableWidgetItem& cell) {
        bool isNumber = false;
        const qlonglong number = cell.text().toLongLong(&isNumber);
        // The picture's path is joined to the text, so cells that show just a picture still sort
        // into groups of the same picture.
        return {!isNumber, number, cell.text().toCaseFolded() + cell.data(kPictureRole).toString()};
    }
};

}  // namespace

// Draws a cell as usual and then its picture, if it has one, on top.
class DataGrid::CellDelegate final : public QStyledItemDelegate {
public:
    explicit CellDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QString path = index.data(kPictureRole).toString();
        // This return also guards assets_, which stays null until setCellPicture() stores it
        // together with the first path.
        if (path.isEmpty()) return;
        const QSizeF own = grid_.assets_->size(path);
        // Fits the picture into the cell less 2 units each way, keeping its shape: one of 40 x 20
        // in a cell of 30 x 17 has room for 28 x 15 and becomes 28 x 14. A smaller picture is
        // enlarged in the same way.
        QRectF target({}, own.scaled(option.rect.size() - QSize(2, 2), Qt::KeepAspectRatio));
        target.moveCenter(QRectF(option.rect).center());
        drawPicture(*painter, *grid_.assets_, path, target);
    }

private:
    DataGrid& grid_;
};

/// Headings that shrink to fit, and show how the rows are sorted.
class DataGrid::Headings final : public QHeaderView {
public:
    explicit Headings(DataGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid) {
        setFixedHeight(kHeadingHeight);
        // The style's own minimum could be wider than a narrow column asks for.
        setMinimumSectionSize(1);
    }

private:
    void paintSection(QPainter* painter, const QRect& section, int index) const override {
        // The option gets no text, so the style draws an empty heading, and the title is drawn
        // afterwards by drawFittedText().
        QStyleOptionHeader blank;
        initStyleOption(&blank);
        blank.rect = section;
        painter->save();
        style()->drawControl(QStyle::CE_Header, &blank, painter, this);
        painter->restore();

        QRectF room = section.adjusted(3, 0, -4, -1);
        // The mark takes 10 units from the title's room. In a section 60 wide that starts at 0,
        // the room runs from 3 to 56, the chevron stands at 52 and the title must end at 46.
        if (grid_.sortColumn_ == index) {
            drawChevron(*painter, {room.right() - 4, room.center().y()},
                        grid_.descending_ ? Qt::DownArrow : Qt::UpArrow, colors::kAccent);
            room.adjust(0, 0, -10, 0);
        }
        const GridColumn& column = grid_.columns_.at(index);
        painter->setFont(grid_.font());
        painter->setPen(colors::kBrandDark);
        drawFittedText(*painter, room, column.alignment | Qt::AlignVCenter, column.title);
    }

    DataGrid& grid_;
};

DataGrid::DataGrid(const std::vector<GridColumn>& columns, int rowHeight, QWidget* parent) : QTableWidget(parent) {
    // Has to come before the lines below that use horizontalHeader(), or they would set up and
    // connect the header that this one replaces.
    setHorizontalHeader(new Headings(*this));
    setItemDelegate(new CellDelegate(*this));
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    // Lets rows be as low as rowHeight asks, whatever minimum the style has.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    // A heading would otherwise select its column.
    disconnect(horizontalHeader(), nullptr, this, SLOT(selectColumn(int)));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { sortBy(column); });
    setSortable(false);
    setColumns(columns);
}

void DataGrid::setColumns(const std::vector<GridColumn>& columns) {
    // Stored before the column count changes, because Headings looks up columns_ by section number
    // when it paints.
    columns_ = columns;
    setColumnCount(static_cast<int>(columns.size()));
    for (int index = 0; index < columnCount(); ++index) {
        const GridColumn& column = columns_[index];
        setHorizontalHeaderItem(index, new QTableWidgetItem(column.title));
        horizontalHeader()->setSectionResizeMode(index, column.width > 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (column.width > 0) setColumnWidth(index, column.width);
    }
    // With widths 60, 0 and 40 the middle column takes what is left. With 60 and 40 no column
    // would, so the last one is stretched past its width to fill the table.
    horizontalHeader()->setStretchLastSection(std::ranges::all_of(columns_, &GridColumn::width));
}

int DataGrid::addRow(const QStringList& cells, const QString& key) {
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        // value() gives an empty text where the list is too short; texts beyond the last column
        // are ignored.
        auto* cell = new Cell(cells.value(column));
        cell->setTextAlignment(columns_[column].alignment | Qt::AlignVCenter);
        if (column == 0) cell->setData(kKeyRole, key);
        setItem(row, column, cell);
    }
    // The new row stands at the end whatever its texts, so the rows no longer count as sorted. The
    // next click on any heading then starts with ascending order.
    if (std::exchange(sortColumn_, std::nullopt)) horizontalHeader()->viewport()->update();
    return row;
}

// The row must exist already, with an item in each column, as addRow() makes it.
void DataGrid::setRow(int row, const QStringList& cells) {
    for (int column = 0; column < columnCount(); ++column) item(row, column)->setText(cells.value(column));
}

QString DataGrid::cell(int row, int column) const {
    // Asked through the model, a row or column outside the table gives an empty text, where item()
    // would give a null pointer.
    return model()->index(row, column).data().toString();
}

QString DataGrid::rowKey(int row) const {
    return model()->index(row, 0).data(kKeyRole).toString();
}

// Searches from the top and returns the first match if a key occurs twice. The number holds only
// until the rows are next sorted or removed.
std::optional<int> DataGrid::rowOf(const QString& key) const {
    for (int row = 0; row < rowCount(); ++row) {
        if (rowKey(row) == key) return row;
    }
    return std::nullopt;
}

void DataGrid::setCellPicture(int row, int column, Assets& assets, const QString& path) {
    // One pointer serves the whole grid, so the assets passed last draw the pictures of all cells,
    // and they must live as long as the grid paints.
    assets_ = &assets;
    model()->setData(model()->index(row, column), path, kPictureRole);
}

QString DataGrid::cellPicture(int row, int column) const {
    return model()->index(row, column).data(kPictureRole).toString();
}

std::optional<int> DataGrid::selectedRow() const {
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    // Selection goes by single whole rows, so any selected cell tells the row.
    return selected.first().row();
}

void DataGrid::setSelectedRow(std::optional<int> row) {
    clearSelection();
    if (row) selectRow(*row);
}

void DataGrid::setSortable(bool sortable) {
    horizontalHeader()->setSectionsClickable(sortable);
}

void DataGrid::sortBy(int column) {
    // Must be worked out while sortColumn_ still holds the previous column. Clicks on column 2
    // give ascending, descending, ascending; a click on another column starts with ascending.
    descending_ = sortColumn_ == column && !descending_;
    sortColumn_ = column;
    model()->sort(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    horizontalHeader()->viewport()->update();
    if (onSorted) guarded("DataGrid :: onSorted", onSorted);
}

// A press below the last row leaves the selection alone.
void DataGrid::mousePressEvent(QMouseEvent* event) {
    // rowAt() gives -1 where there is no row.
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0) {
        if (onBlankPressed) guarded("DataGrid :: onBlankPressed", onBlankPressed);
        return;
    }
    setSelectedRow(row);
    if (onRowPressed) guarded("DataGrid :: onRowPressed", [this, row] { onRowPressed(row); });
}

// Dragging would move the selection without the owner hearing of it.
void DataGrid::mouseMoveEvent(QMouseEvent*) {}

}  // namespace velmora
