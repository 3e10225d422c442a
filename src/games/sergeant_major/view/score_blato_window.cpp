/*
 * Lists the seats with their results, a row for each, and closes on OK. The names and numbers are
 * made into labels once, in the constructor, so the window does not follow later changes.
 */
#include "games/sergeant_major/view/score_blato_window.h"

#include "ui/controls.h"

namespace velmora::sergeant_major {
namespace {

// Three rows from 7 down end at 7 + 3 * 32 = 103, inside the group's 110.
constexpr int kRowHeight = 32;

}  // namespace

ScoreBlatoWindow::ScoreBlatoWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                   const Results& m_rez)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Scoring"), .size = {250, 194}}) {
    QWidget* rows = addGroup(content(), {10, 34, 230, 110})->inside();
    int top = 7;
    for (const Seat seat : allSeats(kPlayers)) {
        addLabel(rows, {16, top, 150, kRowHeight}, seats.Name[seat])->setTextSize(14);
        Label* result =
            addLabel(rows, {170, top, 44, kRowHeight}, QString::number(m_rez[seat]), Qt::AlignRight | Qt::AlignVCenter);
        result->setBold();
        result->setTextSize(18);
        top += kRowHeight;
    }
    addButton(content(), {85, 154, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
}

}  // namespace velmora::sergeant_major
