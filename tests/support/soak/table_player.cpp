/*
 * Plays one simulated user by turns: a turn first looks at the table, running the game's check()
 * only when position() has changed, and then answers a message box or, if none is on top, lets
 * act() move. Failed checks go to the chair's referee, and presses go through the client's pointer
 * after onTable() has converted them.
 */
#include "support/soak/table_player.h"

#include "ui/message_box.h"

namespace velmora::test {

bool answerBox(TestClient& client) {
    const auto* box = dynamic_cast<MessageBoxWindow*>(client.top());
    if (box) client.click(box->kind() == BoxKind::YesNoError || box->kind() == BoxKind::YesNoTimerError ? "Yes" : "OK");
    return box != nullptr;
}

void TablePlayer::takeTurn() {
    lookOn();
    if (!answerBox(client())) act();
}

void TablePlayer::lookOn() {
    QString now = position();
    if (now == position_) return;
    // Stored before check(), because expect() quotes position_ in its report. An unchanged
    // position never gets here, so changed_ keeps the time at which a standstill began.
    position_ = std::move(now);
    changed_ = client().device.clock.now();
    check();
}

void TablePlayer::sight(const QString& view) {
    chair_.referee.sight(view, client().app.game.isWatching(), client().device.clock.now());
}

void TablePlayer::playUntil(const std::function<bool()>& done, Millis limit) {
    ManualClock& clock = client().device.clock;
    const Millis end = clock.now() + limit;
    while (!clock.advanceUntil(done, kTurn)) {
        if (clock.now() > end) throw std::runtime_error("the play got no further than " + position_.toStdString());
        takeTurn();
        // The turn itself may have fulfilled `done`, which then needs no more time to pass.
        if (done()) return;
    }
}

int TablePlayer::matchesRecorded() const {
    const GameTitle* title = client().app.game.title();
    // Counts semicolons, so "a;b;" makes two matches. Without a title the count is 0.
    return title ? static_cast<int>(client().device.profile.GetProfileString(title->historyKey, {}).count(u';')) : 0;
}

void TablePlayer::expect(bool holds, const char* invariant) {
    if (!holds) chair_.referee.violation(invariant + (", at " + position_));
}

Seat TablePlayer::seatAt(Seat place) const {
    return place.seenFrom(chair_.place, client().app.game.module()->table().Players);
}

QString TablePlayer::topWindow() const {
    return client().top() ? client().top()->name() : QString();
}

void TablePlayer::press(QPointF point) {
    drag(point, point);
}

void TablePlayer::drag(QPointF from, QPointF to) {
    // The press may end the module.
    const QPointF start = client().onTable(from);
    const QPointF end = client().onTable(to);
    StageUser& user = client().user();
    user.moveTo(start);
    user.press(start);
    // A plain press has equal points and sends no second move.
    if (end != start) user.moveTo(end);
    user.release(end);
}

}  // namespace velmora::test
