/*
 * Lists the points of a match in a grid with one column for each named seat. The starting points
 * come first, then a line of dashes and the rows of the match in order, and the grid is scrolled
 * to the latest.
 */
#include "games/okey/view/score_okey_window.h"

#include "core/log.h"
#include "ui/controls.h"

namespace velmora::okey {
namespace {

constexpr int kDashes = 25;

// A seat without a name gets no column, so there may be fewer columns than players.
std::vector<GridColumn> namedSeats(const TableState& seats) {
    std::vector<GridColumn> columns;
    for (const QString& name : seats.Name) {
        if (!name.isEmpty()) columns.push_back({name, 0, Qt::AlignHCenter});
    }
    return columns;
}

}  // namespace

ScoreOKEYWindow::ScoreOKEYWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                 const Match& match)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Scoring"), .size = {445, 375}}),
      grid_(addGrid(content(), {10, 30, 425, 300}, namedSeats(seats))) {
    // The rows are filled in once, here; the match is not kept, so an open window does not follow
    // later scores.
    addRows(match);
    addButton(content(), {355, 335, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
}

void ScoreOKEYWindow::addRows(const Match& match) {
    const int columns = grid_->columnCount();
    grid_->addRow(QStringList(columns, QString::number(kStartingPoints)));
    grid_->addRow(QStringList(columns, QString(kDashes, u'-')));
    // A score row has a value for every seat. With a column missing, points would slide under the
    // wrong names, so the rows are left out and the error is traced.
    if (columns < kPlayers && !match.rez().empty()) {
        return traceError("ScoreOKEYWindow :: Грешка при калкулиране на точките в OKEY", "a seat has no name");
    }
    for (const ScoreRow& row : match.rez()) {
        QStringList cells;
        for (const int points : row) cells << QString::number(points);
        grid_->addRow(cells);
    }
    grid_->scrollToBottom();
}

}  // namespace velmora::okey
