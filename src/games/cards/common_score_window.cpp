/*
 * Shows the rows of a MatchTable in a grid, with the totals below and the won and lost matches
 * beside it. show() keeps a single window under kId: it opens one or reuses the open one, and
 * hands it the action that the game waits for. Both a new window and a refill get their rows from
 * AddRezults().
 */
#include "games/cards/common_score_window.h"

#include "games/cards/partnership_words.h"

namespace velmora {

void CommonScoreWindow::show(TableDialogs& dialogs, const TableState& seats, const MatchTable& match,
                             TableDialogs::Action then) {
    auto* window = dialogs.find<CommonScoreWindow>(kId);
    if (!window) {
        window = &dialogs.open<CommonScoreWindow>(kId, seats, match);
    } else if (then) {
        window->AddRezults(match);
    }
    // A look without an action leaves the callback of an open window alone, so the game that waits
    // on it is still answered.
    if (then) window->func = dialogs.callback(std::move(then));
}

// numbersDeals_ has to be set before grid_, because columnsFor() reads it while the grid is being
// made. The members are declared in that order.
CommonScoreWindow::CommonScoreWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                     const MatchTable& match)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Scoring"), .size = {443, 366}}),
      numbersDeals_(seats.Players == 3),
      grid_(addGrid(content(), {10, 30, 300, 280}, columnsFor(seats))),
      totals_(addLabel(content(), {10, 326, 333, 30}, {})) {
    addLabel(content(), {320, 50, 115, 20}, text("Won Games") + ' ' + QString::number(match.m_pobedi()));
    addLabel(content(), {320, 85, 115, 20}, text("Lost Games") + ' ' + QString::number(match.m_zagubi()));
    addButton(content(), {353, 326, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
    totals_->setBold();
    totals_->setTextSize(14);
    AddRezults(match);
}

// Four players give two columns, one for each partnership; otherwise each seat has its own. With
// three, a narrow column for the deal number comes first, so AddRezults() must put the number
// before the scores.
std::vector<GridColumn> CommonScoreWindow::columnsFor(const TableState& seats) const {
    std::vector<GridColumn> columns;
    const auto add = [&](const QString& title, int width = 0) { columns.push_back({title, width, Qt::AlignHCenter}); };
    if (seats.Players == 4) {
        for (const auto side : partnerships::kSides) add(partnershipName(*language(), seats, side));
        return columns;
    }
    if (numbersDeals_) add(" ", 30);
    for (const Seat seat : allSeats(seats.Players)) add(seats.Name[seat]);
    return columns;
}

void CommonScoreWindow::AddRezults(const MatchTable& match) {
    grid_->clearRows();
    for (const MatchTable::Row& row : match.orez()) {
        QStringList cells;
        // The row is not in the grid yet, hence the 1: the first deal finds 0 rows and is numbered
        // 1.
        if (numbersDeals_) cells << QString::number(grid_->rowCount() + 1);
        for (const int score : row) cells << QString::number(score);
        grid_->addRow(cells);
    }
    grid_->scrollToBottom();
    totals_->setText(text("Scoring") + ": " + joinScores(match.totals(), " - "));
}

}  // namespace velmora
