/*
 * Lays out score windows for two and three players from the same two helpers: addRows draws the
 * players' frames, and addColumn draws a captioned column of values beside them. Both step by
 * kRowHeight, which keeps a value level with the row that it belongs to.
 */
#include "games/belote/view/small_table_score_windows.h"

#include "ui/controls.h"

namespace velmora::belote {
namespace {

// The 55 of a player's frame and a gap of 8.
constexpr int kRowHeight = 63;

/// A player's name, then his belotes and his two announcements.
using Row = std::array<const char*, 4>;

void addRows(QWidget* sheet, std::initializer_list<Row> rows) {
    int top = 10;
    for (const Row& texts : rows) {
        QWidget* row = addGroup(sheet, {10, top, 370, 55})->inside();
        addLabel(row, {8, 10, 78, 35}, texts[0]);
        QWidget* declared = addGroup(row, {90, 10, 270, 35})->inside();
        // The name takes index 0, so column 0 shows text 1. The columns start at 10, 95 and 180,
        // and the last ends at 260, within the frame's 270.
        for (int column = 0; column < 3; ++column)
            addLabel(declared, {10 + 85 * column, 0, 80, 35}, texts.at(column + 1));
        top += kRowHeight;
    }
}

void addColumn(QWidget* sheet, int left, const QString& caption, const QStringList& values) {
    const int rows = static_cast<int>(values.size());
    // The height follows the number of values: 2 * 63 - 12 = 114 for two and 177 for three. With
    // the top at 14 that ends at 128 and 191, inside the sheets of 136 and 201.
    QWidget* column = addGroup(sheet, {left, 14, 90, rows * kRowHeight - 12}, caption)->inside();
    // Measured from the frames' tops, a value starts 14 + 6 = 20 down the sheet, as does the
    // player's name at 10 + 10. Changing one offset alone would set them askew.
    for (int row = 0; row < rows; ++row)
        addLabel(column, {5, 6 + row * kRowHeight, 80, 35}, values[row], Qt::AlignCenter);
}

}  // namespace

ScoreBelot2Window::ScoreBelot2Window(const UiContext& ui, Language language, std::function<void()> showDetails)
    : GameDialog(ui, std::move(language), {.title = "Score", .size = {510, 250}}) {
    QWidget* sheet = addGroup(content(), {10, 28, 490, 136})->inside();
    addRows(sheet, {{"222222", "ZZZZZ", "YYYYY", "XXXXX"}, {"111111", "VVVVVVV", "UUUUU", "TTTTTTT"}});
    addColumn(sheet, 390, text("Total"), {"SS222222", "SS11111"});
    addLabel(content(), {10, 210, 90, 30}, text("Scoring") + ": ");
    addLabel(content(), {100, 210, 310, 30}, "AAAAAA");
    addButton(content(), {420, 170, 80, 30}, text("Details"), std::move(showDetails));
    addButton(content(), {420, 210, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
}

ScoreBelot3Window::ScoreBelot3Window(const UiContext& ui, Language language)
    : GameDialog(ui, std::move(language), {.title = "Score", .size = {610, 280}, .scale = 1}) {
    QWidget* sheet = addGroup(content(), {10, 30, 590, 201})->inside();
    addRows(sheet, {{"222222", "ZZZZZ", "YYYYY", "XXXXX"},
                    {"111111", "VVVVVVV", "UUUUU", "TTTTTTT"},
                    {"000000", "011111", "0222222", "0333333"}});
    addColumn(sheet, 390, text("Total"), {"SS222222", "SS11111", "SS00000"});
    // Starts 100 to the right of the totals, which are 90 wide, and ends at 580 in a sheet of 590.
    addColumn(sheet, 490, text("Scoring"), {"2", "17", "21"});
    addButton(content(), {430, 240, 80, 30}, text("Details"), [] {});
    addButton(content(), {520, 240, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
}

}  // namespace velmora::belote
