/*
 * Builds the score window in its constructor: a column for each seat, with the deal points above
 * the game points, and two buttons below. Moving the game on is not done here but in the callback
 * that Santase::scoreWindow() puts in `func`.
 */
#include "games/santase/view/score_santase_window.h"

#include "ui/controls.h"

namespace velmora::santase {
namespace {

constexpr int kColumnWidth = 133;

}  // namespace

ScoreSantaseWindow::ScoreSantaseWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                       const Score& score, std::function<void()> showDetails)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Scoring"), .size = {296, 244}}) {
    for (const Seat seat : allSeats(kPlayers)) {
        // Two columns of 133 in a width of 296: 10 to 143 and 153 to 286, which leaves 10 at both
        // edges and between them.
        addSeat(seat == kOwnSeat ? 10 : 153, seats.Name[seat], score.m_rez[seat], score.m_orez[seat]);
    }
    // "Total" is shown as it stands, in every language: unlike the rest of this window, it is not looked up.
    addLabel(content(), {10, 114, 276, 22}, "Total", Qt::AlignCenter)->setBold();

    details_ = addButton(content(), {10, 204, 100, 30}, text("Details"), std::move(showDetails));
    PushButton* ok = addButton(content(), {186, 204, 100, 30}, text("Ok"), [this] { killWindow(); });
    ok->setPrimary();
    details_->setFocusPolicy(Qt::NoFocus);
    ok->setFocusPolicy(Qt::NoFocus);
}

void ScoreSantaseWindow::addSeat(int left, const QString& name, int dealPoints, int gamePoints) {
    const auto addPoints = [&](int top, int points) {
        QWidget* frame = addGroup(content(), {left, top, kColumnWidth, 52})->inside();
        Label* label = addLabel(frame, {0, 0, kColumnWidth, 52}, QString::number(points), Qt::AlignCenter);
        label->setTextSize(22);
        return label;
    };
    addLabel(content(), {left, 32, kColumnWidth, 22}, name, Qt::AlignCenter)->setBold();
    // The deal points end at 58 + 52 = 110 and the game points start at 140, which leaves room for
    // the "Total" line at 114 to 136.
    addPoints(58, dealPoints);
    addPoints(140, gamePoints)->setBold();
}

}  // namespace velmora::santase
