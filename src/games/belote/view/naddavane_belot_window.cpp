/*
 * Lists the bids as radio buttons, with those that the auction does not allow disabled. A click
 * stores the bid and closes the window, and the callback passes on whatever is stored by then,
 * which is a pass if nothing was chosen.
 */
#include "games/belote/view/naddavane_belot_window.h"

#include <QPalette>

#include "games/cards/bid_words.h"
#include "ui/controls.h"

namespace velmora::belote {
namespace {

// The order here is the order on the screen, from the top down.
constexpr std::array kRows{Bid::Clubs,     Bid::Diamonds, Bid::Hearts,   Bid::Spades, Bid::NoTrumps,
                           Bid::AllTrumps, Bid::Double,   Bid::Redouble, Bid::Pass};
constexpr int kRowHeight = 32;

}  // namespace

NaddavaneBelotWindow::NaddavaneBelotWindow(const UiContext& ui, const Language& language, const Auction& auction,
                                           std::function<void(Bid)> answer)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Bidding"), .size = {180, 325}}) {
    func = [this, answer = std::move(answer)] { answer(chosen_); };
    int row = 0;
    for (const Bid bid : kRows) addRow(bid, row++, auction.allows(bid));
}

void NaddavaneBelotWindow::addRow(Bid bid, int row, bool allowed) {
    // The ninth row starts at 30 + 8 * 32 = 286 and ends at 318, just inside the window's height
    // of 325. A further row would not fit.
    const int top = 30 + row * kRowHeight;
    addPicture(content(), {12, top + 4, 24, 24}, ui().assets, bidIcon(code(bid)));
    auto* button =
        addRadioButton(content(), {44, top, 128, kRowHeight}, GameName(*language(), code(bid)), false, [this, bid] {
            // Must come before killWindow, since the callback reads `chosen_`.
            chosen_ = bid;
            killWindow();
        });
    // Every bid reads alike; only its mark shows whether it may be made now.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Active, QPalette::WindowText));
    button->setPalette(palette);
    button->setEnabled(allowed);
}

}  // namespace velmora::belote
