/*
 * Divides the pointer's presses and moves between the table's own reactions and the game. A
 * watcher's go to the decorations but not to the game, and pausesAt() decides for both press() and
 * hover() where the pause button acts.
 */
#include "games/table/table_input.h"

namespace velmora {

void TableInput::press(QPointF point) {
    // The first of two quick presses has already acted as a single one when the second arrives;
    // the second then goes to doublePress() alone.
    presses_.isDouble(table_.services.ui.clock.now()) ? doublePress(point) : singlePress(point);
}

void TableInput::singlePress(QPointF point) {
    decorations_.clearBubbles();
    if (!table_.services.build.isAndroid()) decorations_.openProfilePage();
    if (table_.seats.watch) return;

    if (!pausesAt(point)) return table_.game.OnLButtonDown(point);
    table_.countdown.takePause();
    table_.wire.Send("*A", table_.seats.Name[kOwnSeat]);
}

// A finger cannot hover: its first tap opens the popup, and so only the second can ask for the page.
void TableInput::doublePress(QPointF point) {
    if (table_.services.build.isAndroid()) decorations_.openProfilePage();
    if (!table_.seats.watch) table_.game.OnLButtonDblClk(point);
}

void TableInput::ctrlPress(QPointF point) {
    const Seating& seats = table_.seats;
    if (!seats.watch) return table_.game.onCtrlPress(point);

    const auto seat = decorations_.tagAt(point);
    if (table_.setup.watcherMayAskForSeat && seat && seats.isComputer(*seat)) {
        table_.services.host.rejoinAsPlayer(seats.Name[kOwnSeat]);
    }
}

Cursor TableInput::hover(QPointF point) {
    if (table_.seats.OP) decorations_.DrawUsers(point);
    if (table_.seats.watch) return Cursor::Watcher;
    return pausesAt(point) ? Cursor::Hand : table_.game.cursorAt(point);
}

bool TableInput::pausesAt(QPointF point) const {
    return table_.setup.pause.pause_rect.contains(point) && table_.inCompany() && !table_.countdown.pauseUsed() &&
           table_.game.mayPause();
}

}  // namespace velmora
