/*
 * Builds the score window from a finished DealScore, computing nothing of the score itself. Each
 * side gets a frame with a row for either partner and the side's total, and below them stands a
 * line with the match points and a note on the deal. Labels whose width depends on their text are
 * first made without a place and then set side by side by lineUp.
 */
#include "games/belote/view/score_belot_window.h"

#include "games/belote/view/words.h"
#include "games/table/table_wire.h"
#include "ui/controls.h"

namespace velmora::belote {
namespace {

constexpr int kGap = 10;

/// Lays labels side by side, and narrows them all alike if they do not fit.
void lineUp(const std::vector<Label*>& labels, const QRect& room, int gap) {
    int wanted = 0;
    for (const Label* label : labels) wanted += label->sizeHint().width();
    // One gap fewer than there are labels. With no labels this exceeds the room, but then the loop
    // below does not run.
    const int available = room.width() - gap * (static_cast<int>(labels.size()) - 1);

    int left = room.left();
    for (Label* label : labels) {
        // Labels that fit keep their wanted width, as the divisor is then `available` itself. Two
        // that want 100 and 200 in a room of 250 with a gap of 10 have 240 to share, and get 100 *
        // 240 / 300 = 80 and 160. Integer division rounds down, so the row never grows past its
        // room.
        const int width = label->sizeHint().width() * available / std::max(wanted, available);
        label->setGeometry(left, room.top(), width, room.height());
        left += width + gap;
    }
}

}  // namespace

ScoreBelotWindow::ScoreBelotWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                   const DealScore& score, std::function<void()> showDetails)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Scoring"), .size = {510, 410}}) {
    // Seats 1 and 2 are on opposite sides; addSide finds the partner of each.
    addSide(Seat(1), 30, seats, score);
    addSide(Seat(2), 180, seats, score);
    addMatchPoints(score);
    addButton(content(), {420, 330, 80, 30}, text("Details"), std::move(showDetails));
    addButton(content(), {420, 370, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
}

void ScoreBelotWindow::addSide(Seat first, int top, const TableState& seats, const DealScore& score) {
    QWidget* side = addGroup(content(), {10, top, 490, 140})->inside();
    for (const Seat seat : {first, partnerOf(first)}) {
        QWidget* row = addGroup(side, {10, seat == first ? 11 : 74, 370, 55})->inside();
        addLabel(row, {8, 10, 78, 35}, seats.Name[seat]);
        addDeclarations(addGroup(row, {90, 10, 270, 35})->inside(), seat, score);
    }

    QWidget* total = addGroup(side, {390, 25, 90, 90}, text("Total"))->inside();
    Label* points = addLabel(total, {5, 5, 80, 80}, QString::number(score.m_rez[sideOf(first)]), Qt::AlignCenter);
    points->setBold();
    points->setTextSize(22);
}

void ScoreBelotWindow::addDeclarations(QWidget* frame, Seat seat, const DealScore& score) {
    const Words words(*language());
    std::vector<Label*> labels;
    if (score.belotes[seat] > 0) labels.push_back(addLabel(frame, {}, words.belotes(score.belotes[seat])));

    for (int slot = 0; slot < kAnnouncementSlots; ++slot) {
        const auto& announcement = score.declared[seat].at(slot);
        if (!announcement) continue;
        Label* label = labels.emplace_back(addLabel(frame, {}, words.announcement(announcement)));
        // An announcement that counts keeps the plain look; the rest of the loop marks one that
        // does not.
        if (score.dis[seat].at(slot)) continue;
        label->setBold();
        label->setTextColor(kBeaten);
    }
    // Must come last, after the bold type is set, because lineUp measures the labels by their size
    // hints.
    lineUp(labels, {kGap, 0, 250, 35}, kGap);
}

void ScoreBelotWindow::addMatchPoints(const DealScore& score) {
    const QString points = joinScores({score.m_crez.us, score.m_crez.them}, " - ");
    const std::vector<Label*> labels{
        addLabel(content(), {}, text("Scoring") + ": "),
        addLabel(content(), {}, points + "     " + Words(*language()).dealNote(score)),
    };
    for (Label* label : labels) {
        label->setBold();
        label->setTextSize(14);
    }
    // The room ends at 410, short of the buttons that start at 420.
    lineUp(labels, {10, 370, 400, 30}, 2 * kGap);
}

}  // namespace velmora::belote
