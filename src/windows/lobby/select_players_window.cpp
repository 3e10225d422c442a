/*
 * Collects the users who ask to join in waiting_ and the seats given out in Name_, where an empty
 * name stands for the computer. Joining, leaving and picking from a list change that state first
 * and then call showSeats(), which rebuilds the lists from it. startGame() hands Name_ over as it
 * stands.
 */
#include "windows/lobby/select_players_window.h"

#include <QPainter>

#include "ui/windows.h"
#include "windows/api/window_ids.h"

namespace velmora {
namespace {

const QString kComputer = "Computer";
constexpr QSize kSeatSize(110, 26);

/// A small table for the seats to stand around.
class Baize final : public QWidget {
public:
    using QWidget::QWidget;

private:
    void paintEvent(QPaintEvent*) override {
        QRadialGradient cloth(QRectF(rect()).center(), width() / 2.0);
        cloth.setColorAt(0, colors::kBrandLight);
        cloth.setColorAt(1, colors::kAccent);

        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x7A, 0x52, 0x30), 4));
        painter.setBrush(cloth);
        // The pen is 4 wide and straddles its path, so an inset of 2 keeps the whole outline
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 22, 22);
    }
};

}  // namespace

SelectPlayersWindow::SelectPlayersWindow(const UiContext& ui, const Language& language, Sounds& sounds, Table table)
    : WindowBasic(ui, language, {.size = {380, 200}}), sounds_(sounds), table_(std::move(table)) {
    changeTitle(text("Please wait for another player to join"));
    addSeats();
    showSeats();

    addButton(content(), {285, 30, 85, 26}, text("Exit"), [this] { killWindow(); });
    addButton(content(), {10, 162, 110, 28}, text("Ignore Players"), [this] { ignorePlayers(); });
    addButton(content(), {260, 162, 110, 28}, text("Start"), [this] { startGame(); })->setPrimary();
}

void SelectPlayersWindow::addSeats() {
    // The seats leave a gap of 7 around the cloth: the left one ends at 10 + 110 = 120 and the
    // cloth starts at 127, the top one ends at 30 + 26 = 56 and the cloth starts at 63.
    constexpr QPoint kRight(260, 96), kTop(135, 30), kLeft(10, 96), kBottom(135, 163);
    (new Baize(content()))->setGeometry(127, 63, 126, 93);

    QLineEdit* usern = addTextInput(content(), {kBottom, kSeatSize}, {.text = table_.host});
    usern->setReadOnly(true);
    usern->setFocusPolicy(Qt::NoFocus);
    usern->setAlignment(Qt::AlignCenter);

    for (const Seat seat : otherSeats(table_.Players)) {
        // Seat 3 of four gives 2 * 2 = 4 and goes opposite the host; of three it gives 4, not 3,
        // and goes to the left.
        const bool opposite = 2 * (seat.number() - 1) == table_.Players;
        const QPoint place = opposite ? kTop : seat == Seat(2) ? kRight : kLeft;
        // The callback looks up dropd_[seat] when it runs, since the list is stored there only
        // after addComboBox() returns.
        dropd_[seat] = addComboBox(content(), {place, kSeatSize}, {},
                                   [this, seat](int) { OnSelchangePlayer(seat, dropd_[seat]->currentText()); });
    }
}

void SelectPlayersWindow::ConnectPlayer(const QString& name) {
    // At a table for two the latest to ask takes the seat.
    if (table_.Players == 2) {
        waiting_.clear();
        Name_.fill({});
    }
    if (waiting_.contains(name)) return;
    waiting_ << name;

    const auto seats = otherSeats(table_.Players);
    const auto free = std::ranges::find_if(seats, [this](Seat seat) { return Name_[seat].isEmpty(); });
    // With no seat free the newcomer is still offered in the lists, but without a chime.
    if (free != seats.end()) {
        Name_[*free] = name;
        sounds_.Play(sound::kChime);
    }
    showSeats();
}

void SelectPlayersWindow::DisconnectPlayer(const QString& name) {
    if (!waiting_.removeOne(name)) return;
    unseat(name);
    showSeats();
    sounds_.Play(sound::kChime);
}

void SelectPlayersWindow::OnSelchangePlayer(Seat seat, const QString& name) {
    // Clearing the user's old seat first moves him rather than seating him twice.
    unseat(name);
    Name_[seat] = name == kComputer ? QString() : name;
    showSeats();
}

void SelectPlayersWindow::unseat(const QString& name) {
    std::ranges::replace(Name_, name, QString());
}

void SelectPlayersWindow::showSeats() {
    QStringList choices = waiting_;
    // At a table for two the computer is offered only while nobody waits.
    if (table_.Players > 2 || choices.isEmpty()) choices.prepend(kComputer);

    for (const Seat seat : otherSeats(table_.Players)) {
        ComboBox& list = *dropd_[seat];
        list.hidePopup();  // Its rows are about to move under the pointer.
        list.clear();
        list.addItems(choices);
        list.setCurrentText(Name_[seat].isEmpty() ? kComputer : Name_[seat]);
    }
}

void SelectPlayersWindow::ignorePlayers() {
    disableWindow();
    ui().windows.CreateWindow(window_id::kIgnoreList);
}

void SelectPlayersWindow::startGame() {
    dismiss();
    table_.start(Name_);
}

}  // namespace velmora
