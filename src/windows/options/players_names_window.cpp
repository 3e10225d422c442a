/*
 * Shows one row for each seat, with a name field and a choice of voice filled from the profile.
 * Save first checks every name and writes only when all of them pass, so a refused name leaves the
 * profile as it was and the window open. After writing, it tells the running game, if there is
 * one, and closes.
 */
#include "windows/options/players_names_window.h"

namespace velmora {
namespace {

constexpr int kWidth = 340;
constexpr int kFirstRow = 30;
constexpr int kPitch = 32;
constexpr int kRowHeight = 25;
constexpr int kLongestName = 12;

bool checkComputerNames(const QString& name) {
    return !name.isEmpty() && !name.contains(u' ');
}

}  // namespace

PlayersNamesWindow::PlayersNamesWindow(const UiContext& ui, const Language& language, const OptionServices& services)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Players Names"), .size = {kWidth / 2, kWidth}}),
      services_(services) {
    GameModule* game = services.target.currentGame();
    // A table of 1 gives two rows and a table of 6 gives four; with no game loaded there are four.
    const int seats = game ? std::clamp(game->table().Players, 2, 4) : 4;

    // In the skin that shows all four people, the voices go with the people drawn.
    const bool offerVoices = !services.affiliate.GetFullShowPlayers();
    // Four seats put Save at 30 + 4 * 32 + 2 = 160 and make the window 200 high. The resize must
    // come before the button is added, because the button takes its width from the window.
    const int saveTop = kFirstRow + seats * kPitch + 2;
    resize({std::max(size().width(), offerVoices ? kWidth : 0), saveTop + 40});

    for (const Seat seat : allSeats(seats)) addRow(seat, offerVoices);
    addButton(content(), {10, saveTop, size().width() - 20, 30}, text("Save"), [this] { saveH(); })->setPrimary();
}

// The first name takes the keys, as the login window's first field does.
void PlayersNamesWindow::onOpened() {
    rows_.front().name->setFocus();
}

void PlayersNamesWindow::addRow(Seat seat, bool offerVoice) {
    const int top = kFirstRow + (seat.number() - 1) * kPitch;
    addLabel(content(), {12, top, 16, kRowHeight}, QString::number(seat.number()));
    QLineEdit* name = addTextInput(content(), {30, top, 130, kRowHeight},
                                   {.text = localName(services_.profile, seat), .maxChars = kLongestName});

    // A parent for each pair keeps it apart from the other rows and lets both buttons be hidden at
    // once. Hidden buttons still hold the voice read here, and saving writes it back.
    auto* voices = new QWidget(content());
    voices->setGeometry(kWidth / 2, top, kWidth / 2 - 8, kRowHeight);
    voices->setVisible(offerVoice);
    const bool isWoman = chosenVoice(services_.profile, seat) == Voice::Woman;
    addRadioButton(voices, {0, 0, 80, kRowHeight}, text("Man"), !isWoman);
    rows_.push_back({seat, name, addRadioButton(voices, {82, 0, 80, kRowHeight}, text("Woman"), isWoman)});
}

void PlayersNamesWindow::saveH() {
    for (const Row& row : rows_) {
        // The first bad name is put back to the stored one and ends the save; later rows keep what
        // was typed.
        if (!checkComputerNames(row.name->text())) return row.name->setText(localName(services_.profile, row.seat));
    }
    for (const Row& row : rows_) {
        storeLocalName(services_.profile, row.seat, row.name->text());
        storeVoice(services_.profile, row.seat, row.woman->isChecked() ? Voice::Woman : Voice::Man);
    }
    if (GameModule* game = services_.target.currentGame()) game->playersNamesChanged();
    services_.target.InvalidateStolove();
    killWindow();
}

}  // namespace velmora
