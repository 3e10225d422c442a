/*
 * Declares the dialog for the user's draws, a grid of radio buttons over a DrawForm that holds the
 * actual choices. Clicks change the form, and refresh() carries it back to the buttons and the
 * balance labels.
 */
#pragma once

#include "games/api/table_state.h"
#include "games/sergeant_major/rules/draw_form.h"
#include "games/table/table_dialogs.h"
#include "ui/controls.h"

namespace velmora::sergeant_major {

/// Asks the user which cards he draws, and from whom. However it closes, it answers the rows chosen so far.
class BlatoGetCardsWindow final : public GameDialog {
public:
    static inline const QString kId = "BlatoGetCardsWindow";

    BlatoGetCardsWindow(const UiContext& ui, const Language& language, const TableState& seats, DrawForm form,
                        std::function<void(DrawRequests)> answer);

    const RadioButton& button(int row, Suit suit) const { return *rows_.at(row).suits[suit]; }
    const RadioButton& button(int row, Seat victim) const { return *rows_.at(row).victims[victim]; }

private:
    struct Row {
        PerSuit<RadioButton*> suits;
        // Only the seats of otherSeats() get a button, so button() must not be asked for another.
        PerPlayer<RadioButton*> victims;
    };

    void addSuitColumns();
    void addVictimColumns(const TableState& seats);
    template <class Choice>
    RadioButton* addChoice(QWidget* box, int left, int width, int row, Choice choice);
    void refresh();

    DrawForm form_;
    std::array<Row, DrawForm::kRows> rows_{};
    // Filled for the same seats, which are the ones refresh() goes over.
    PerPlayer<Label*> balances_;
};

}  // namespace velmora::sergeant_major
