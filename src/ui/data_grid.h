#pragma once

#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/assets.h"

namespace velmora {

struct GridColumn {
    QString title;
    /// The columns of width 0 share what the others leave.
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

/// A read-only table of plain texts, in which one whole row can be selected.
class DataGrid : public QTableWidget {
public:
    explicit DataGrid(const std::vector<GridColumn>& columns, int rowHeight = 17, QWidget* parent = nullptr);

    /// The rows stay.
    void setColumns(const std::vector<GridColumn>& columns);

    /// Appends a row and returns its number. `key` names the row wherever sorting moves it.
    int addRow(const QStringList& cells, const QString& key = {});
    /// Gives a row new texts; it keeps its key and its place.
    void setRow(int row, const QStringList& cells);
    void clearRows() { setRowCount(0); }

    QString cell(int row, int column) const;
    QString rowKey(int row) const;
    std::optional<int> rowOf(const QString& key) const;

    /// Shows an asset, centred, in a cell.
    void setCellPicture(int row, int column, Assets& assets, const QString& path);
    QString cellPicture(int row, int column) const;

    std::optional<int> selectedRow() const;
    void setSelectedRow(std::optional<int> row);

    /// Lets a click on a heading sort the rows by that column, and a second one the other way. Rows that are added
    /// later go to the end.
    void setSortable(bool sortable);

    /// A row was pressed, and is selected by now.
    std::function<void(int row)> onRowPressed;
    /// The room below the last row was pressed.
    std::function<void()> onBlankPressed;
    /// A click on a heading has reordered the rows.
    std::function<void()> onSorted;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    class CellDelegate;
    class Headings;

    void sortBy(int column);

    std::vector<GridColumn> columns_;
    Assets* assets_ = nullptr;
    std::optional<int> sortColumn_;
    bool descending_ = false;
};

}  // namespace velmora
