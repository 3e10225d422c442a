/*
 * Lists the boards of a duplicate match in a grid. The constructor builds the grid and fills it at
 * once; a later AddRezults empties it and fills it from the match again, so no old rows are left.
 */
#include "games/bridge/view/result_duplicate_bridge_window.h"

#include "games/table/translator.h"
#include "ui/controls.h"

namespace velmora::bridge {
namespace {

constexpr int kMostBoardsListed = 30;

}  // namespace

ResultDuplicateBridgeWindow::ResultDuplicateBridgeWindow(const UiContext& ui, const Language& language,
                                                         const Match& match)
    : ResultWindow(ui, language, {520, 290}),
      grid_(addGrid(content(), {10, 30, 500, 210},
                    {{text("Zone"), 90, Qt::AlignHCenter},
                     {"S/N", 50, Qt::AlignHCenter},
                     {"E/W", 50, Qt::AlignHCenter},
                     {text("Current Result")}},
                    20)) {
    AddRezults(match);
}

void ResultDuplicateBridgeWindow::AddRezults(const Match& match) {
    const ImpSheet& sheet = match.imp_result;
    grid_->clearRows();
    for (int board = 1; board <= kMostBoardsListed; ++board) {
        // A board past the end of the sheet gets an empty row. Up to kBoards such rows are still
        // listed; after that an empty one is skipped, and the loop goes on to look for later
        // results.
        const BoardRow row = board <= std::ssize(sheet.result1) ? sheet.result1[board - 1] : BoardRow{};
        if (board > kBoards && row == BoardRow{}) continue;

        // Without a balance both lead cells stay blank, which differs from a lead of 0.
        const auto lead = [&](Side side) { return row.balance ? QString::number(leadsOf(*row.balance)[side]) : ""; };
        const std::string zone = zoneText(zoneOfBoard(board, sheet.fzone), translatorOf(*language()));
        grid_->addRow(
            {QString::fromStdString(zone), lead(Side::Us), lead(Side::Them), QString::fromStdString(row.text)});
    }
    grid_->scrollToBottom();
}

}  // namespace velmora::bridge
