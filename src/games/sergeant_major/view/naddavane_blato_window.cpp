/*
 * Offers a radio button for each contract and a button for passing, and disables the declarations
 * already used. The choice starts as what AutoObiava() gives, so a window that is removed without
 * a click can still answer.
 */
#include "games/sergeant_major/view/naddavane_blato_window.h"

#include "games/cards/bid_words.h"
#include "ui/controls.h"

namespace velmora::sergeant_major {
namespace {

constexpr int kRowHeight = 31;

}  // namespace

NaddavaneBlatoWindow::NaddavaneBlatoWindow(const UiContext& ui, const Language& language,
                                           const UsedDeclarations& Obiavi, std::function<void(Declaration)> answer)
    : GameDialog(ui, language,
                 {.title = language->GetLanguageText("Bidding"), .size = {180, 240}, .noClose = true, .noEsc = true}),
      chosen_(AutoObiava(Obiavi)) {
    // With nothing chosen and no automatic declaration, no answer is sent.
    func = [this, answer = std::move(answer)] {
        if (chosen_) answer(*chosen_);
    };

    QWidget* rows = addGroup(content(), {10, 30, 160, 160})->inside();
    int top = 3;
    for (const Declaration contract : kContracts) {
        addPicture(rows, {8, top + 3, 24, 24}, ui.assets, bidIcon(code(contract)));
        addRadioButton(rows, {38, top, 118, kRowHeight}, GameName(*language, code(contract)), false, choosing(contract))
            ->setEnabled(!Obiavi[contract]);
        top += kRowHeight;
    }
    addButton(content(), {40, 200, 100, 30}, text("Pass"), choosing(Declaration::Pass))
        ->setEnabled(!Obiavi[Declaration::Pass]);
}

std::function<void()> NaddavaneBlatoWindow::choosing(Declaration declaration) {
    return [this, declaration] {
        // Stored before the window goes, so that func finds this choice and not the automatic one.
        chosen_ = declaration;
        killWindow();
    };
}

}  // namespace velmora::sergeant_major
