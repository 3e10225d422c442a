/*
 * Shows the seconds left for the user's move, a pause button, or the name of another player whose
 * pause runs. DrawTimer works both items out anew from the countdown and from what the game
 * awaits, so a change in either shows only after the next call.
 */
#include "games/table/pause_box.h"

namespace velmora {
namespace {

constexpr QColor kRunningOut{0xC0, 0x1B, 0x1B};

}  // namespace

// Both items are members under a parent that deletes its children, so this object must be
// destroyed before `parent`.
PauseBox::PauseBox(const TableContext& table, QGraphicsItem& parent)
    : table_(table), button_(table.services.ui.assets, {}, &parent), box_(&parent) {
    button_.setPos(table.setup.pause.pause_rect.topLeft());
    button_.setSize(table.setup.pause.pause_rect.size());
    button_.hide();
}

void PauseBox::DrawTimer() {
    const MoveCountdown& countdown = table_.countdown;
    const int seconds = countdown.online_timer();
    // Without company nothing is awaited, which hides the button and empties the box.
    const Awaited awaited = table_.inCompany() ? table_.game.awaited() : Awaited::Nothing;

    button_.setVisible(awaited == Awaited::OwnMove && !countdown.pauseUsed());
    if (button_.isVisible()) button_.setPicture("files/RES/pause.jpg");

    if (awaited == Awaited::OwnMove || awaited == Awaited::OwnDecision) {
        box_.setText(QString::number(seconds));
        // At 5 seconds the number turns red; at 6 it is still black.
        box_.setTextColor(seconds <= MoveCountdown::kWarningSeconds ? kRunningOut : QColor(Qt::black));
        box_.setPos(table_.setup.pause.countdown);
    } else if (awaited == Awaited::OthersMove && !countdown.pause_player().isEmpty() && seconds % 2 == 0) {
        // On even seconds only, so that it blinks.
        box_.setText(table_.dialogs.text("Pause") + ": " + countdown.pause_player());
        box_.setTextColor(Qt::black);
        box_.setPos(table_.setup.pause.notice);
    } else {
        box_.setText({});
    }
}

}  // namespace velmora
