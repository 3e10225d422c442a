/*
 * Fills the two grids of a rubber's score sheet and the line of totals under them. The constructor
 * creates the controls and then calls AddRezults(), which rebuilds everything from the match and
 * so can be called again whenever the score changes.
 */
#include "games/bridge/view/result_bridge_rubber_window.h"

#include "games/bridge/rules/rubber_line.h"
#include "games/table/translator.h"
#include "ui/controls.h"

namespace velmora::bridge {
namespace {

std::vector<GridColumn> columns() {
    return {{"S/N", 60, Qt::AlignHCenter}, {"E/W", 60, Qt::AlignHCenter}, {" "}};
}

}  // namespace

ResultBridgeRubberWindow::ResultBridgeRubberWindow(const UiContext& ui, const Language& language, const Match& match)
    : ResultWindow(ui, language, {560, 380}),
      above_(addGrid(content(), {10, 30, 540, 146}, columns())),
      below_(addGrid(content(), {10, 184, 540, 146}, columns())),
      totals_(addLabel(content(), {24, 340, 436, 30}, {})) {
    totals_->setBold();
    totals_->setTextSize(14);
    AddRezults(match);
}

void ResultBridgeRubberWindow::AddRezults(const Match& match) {
    const auto fill = [this](DataGrid& grid, const std::vector<RubberRow>& rows, auto cellsOf) {
        // Without this a second call would repeat the rows already shown.
        grid.clearRows();
        for (const RubberRow& row : rows) {
            // A row equal to a default one holds nothing to show and is left out.
            if (row != RubberRow{}) grid.addRow((this->*cellsOf)(row));
        }
        // Keeps the latest rows in sight when the list is longer than the grid.
        grid.scrollToBottom();
    };
    fill(*above_, match.rubber_result.UpResult, &ResultBridgeRubberWindow::cellsAbove);
    fill(*below_, match.rubber_result.UnderResult, &ResultBridgeRubberWindow::cellsBelow);
    totals_->setText(match.Rubber ? FinalResult(match.rubber_result) : QString());
}

QStringList ResultBridgeRubberWindow::cellsAbove(const RubberRow& row) const {
    // Above the line a side without points gets a blank cell; below it, a 0 is written out.
    const auto cell = [](int points) { return points == 0 ? QString() : QString::number(points); };
    return {cell(row.points.us), cell(row.points.them),
            QString::fromStdString(textAboveLine(row.code, translatorOf(*language())))};
}

QStringList ResultBridgeRubberWindow::cellsBelow(const RubberRow& row) const {
    // The code for a game marks a divider, so its points are not shown and dashes fill all three
    // columns.
    if (row.code == rubber_line::kGame) return {QString(11, u'-'), QString(9, u'-'), QString(82, u'-')};
    return {QString::number(row.points.us), QString::number(row.points.them),
            QString::fromStdString(textBelowLine(row.code, translatorOf(*language())))};
}

QString ResultBridgeRubberWindow::FinalResult(const RubberSheet& sheet) const {
    const auto [us, them] = sheet.totals();
    return QString("%1      %2     ").arg(us).arg(them) + text("Final Result");
}

}  // namespace velmora::bridge
