/*
 * Builds the dialog in which the user pairs a suit with a player in each row, and keeps its
 * buttons in step with a DrawForm. A click goes into the form first, and refresh() then sets the
 * buttons and balances from it, so the widgets hold no state of their own that counts.
 */
#include "games/sergeant_major/view/blato_get_cards_window.h"

#include "games/cards/bid_words.h"

namespace velmora::sergeant_major {
namespace {

constexpr QRect kSuitsBox{10, 64, 130, 300};
constexpr QRect kVictimsBox{150, 64, 205, 300};
constexpr int kHeadingTop = 29;
constexpr int kRowHeight = 22;
constexpr int kSuitWidth = 31;
constexpr int kVictimWidth = 100;
/// From a radio button's left edge to the middle of its ring.
constexpr int kRingCentre = 9;

}  // namespace

BlatoGetCardsWindow::BlatoGetCardsWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                         DrawForm form, std::function<void(DrawRequests)> answer)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Drawing of a cards"), .size = {365, 425}}),
      form_(form) {
    // The form is read when func is called and not here, so the answer has the rows as they were
    // last chosen. The OK button sends nothing itself.
    func = [this, answer = std::move(answer)] { answer(form_.requests()); };
    addSuitColumns();
    addVictimColumns(seats);
    addButton(content(), {275, 385, 80, 30}, "OK", [this] { killWindow(); })->setPrimary();
    // This has to follow both column builders, whose buttons and labels it uses. They are created
    // unchecked and blank, and get the form's starting state here.
    refresh();
}

void BlatoGetCardsWindow::addSuitColumns() {
    QWidget* box = addGroup(content(), kSuitsBox, text("Select a color"))->inside();
    int left = 9;
    for (const Suit suit : kSuits) {
        // The icon lies on the content and the buttons in the box, so the box's left edge is
        // added. For the first suit 10 + 9 + 9 - 12 = 16, and the icon's middle, at 28, is over
        // the ring's.
        addPicture(content(), {kSuitsBox.left() + left + kRingCentre - 12, kHeadingTop, 24, 24}, ui().assets,
                   bidIcon(number(suit)));
        for (int row = 0; row < DrawForm::kRows; ++row)
            rows_.at(row).suits[suit] = addChoice(box, left, kSuitWidth, row, suit);
        left += kSuitWidth;
    }
}

void BlatoGetCardsWindow::addVictimColumns(const TableState& seats) {
    QWidget* box = addGroup(content(), kVictimsBox, text("Select a player"))->inside();
    int left = 2;
    for (const Seat victim : otherSeats(kPlayers)) {
        const int column = kVictimsBox.left() + left;
        addLabel(content(), {column, kHeadingTop, kVictimWidth, 24}, seats.Name[victim], Qt::AlignCenter)->setBold();
        balances_[victim] =
            addLabel(content(), {column, kVictimsBox.bottom() + 2, kVictimWidth, 18}, {}, Qt::AlignCenter);
        balances_[victim]->setBold();
        for (int row = 0; row < DrawForm::kRows; ++row) {
            // Centres the ring under the name: in the first column the button starts at 2 + 50 - 9
            // = 43, which puts the ring's middle at 52, halfway along the 100.
            rows_.at(row).victims[victim] =
                addChoice(box, left + kVictimWidth / 2 - kRingCentre, kVictimWidth / 2, row, victim);
        }
        left += kVictimWidth;
    }
}

template <class Choice>
RadioButton* BlatoGetCardsWindow::addChoice(QWidget* box, int left, int width, int row, Choice choice) {
    // The handler outlives this call, so it keeps copies of the row and the choice.
    RadioButton* button = addRadioButton(box, {left, 10 + row * kRowHeight, width, kRowHeight}, {}, false, [=, this] {
        form_.choose(row, choice);
        refresh();
    });
    // The form alone says what is chosen.
    button->setAutoExclusive(false);
    return button;
}

void BlatoGetCardsWindow::refresh() {
    for (int row = 0; row < DrawForm::kRows; ++row) {
        const auto show = [&](RadioButton* button, auto choice, auto chosen) {
            button->setEnabled(form_.offers(row, choice));
            button->setChecked(chosen == choice);
        };
        for (const Suit suit : kSuits) show(rows_.at(row).suits[suit], suit, form_.row(row).suit);
        for (const Seat victim : otherSeats(kPlayers))
            show(rows_.at(row).victims[victim], victim, form_.row(row).victim);
    }
    for (const Seat victim : otherSeats(kPlayers)) balances_[victim]->setText(QString::number(form_.balance(victim)));
}

}  // namespace velmora::sergeant_major
