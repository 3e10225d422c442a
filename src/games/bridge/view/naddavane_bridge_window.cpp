/*
 * Builds the bidding window: a grid of radio buttons with a row for each level and a column for
 * each denomination, and beside it the three other calls. Every control passes through offer(),
 * which asks the auction whether its call is allowed, and leads to choose(), which stores the call
 * and closes the window.
 */
#include "games/bridge/view/naddavane_bridge_window.h"

#include "games/bridge/view/words.h"
#include "games/cards/bid_words.h"
#include "ui/controls.h"

namespace velmora::bridge {
namespace {

constexpr QRect kGrid{10, 56, 230, 190};
constexpr QSize kCell{40, 26};
constexpr QPoint kFirstCell{26, 4};
constexpr int kIconSize = 24;

}  // namespace

NaddavaneBridgeWindow::NaddavaneBridgeWindow(const UiContext& ui, const Language& language, const Auction& auction,
                                             std::function<void(Call)> answer)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Bidding"), .size = {360, 256}}) {
    // Reads chosen_ when it runs, not now, so a window closed without a choice answers with the
    // initial pass.
    func = [this, answer = std::move(answer)] { answer(chosen_); };
    addBids(auction);
    addOtherCalls(auction);
}

void NaddavaneBridgeWindow::addBids(const Auction& auction) {
    const auto leftOf = [](Denomination column) { return kFirstCell.x() + (number(column) - 1) * kCell.width(); };
    for (const Denomination column : kDenominations) {
        // Icons lie in the window's content and need the grid's left edge added; the buttons lie
        // inside the group and do not. The first icon starts at 10 + 26 + (40 - 24) / 2 = 44.
        const int left = kGrid.left() + leftOf(column) + (kCell.width() - kIconSize) / 2;
        addPicture(content(), {left, kGrid.top() - kIconSize - 3, kIconSize, kIconSize}, ui().assets,
                   bidIcon(number(column)));
    }

    QWidget* grid = addGroup(content(), kGrid)->inside();
    for (int level = 1; level <= kHighestLevel; ++level) {
        const int top = kFirstCell.y() + (level - 1) * kCell.height();
        addLabel(grid, {4, top, 22, kCell.height()}, QString::number(level), Qt::AlignCenter)->setBold();
        for (const Denomination column : kDenominations) {
            const Bid bid{level, column};
            const QRect cell({leftOf(column), top}, kCell);
            offer(bid, addRadioButton(grid, cell, {}, false, [this, bid] { choose(bid); }), auction);
        }
    }
}

void NaddavaneBridgeWindow::addOtherCalls(const Auction& auction) {
    QRect place{250, kGrid.top(), 100, 36};
    for (const Call call : {kPass, kDouble, kRedouble}) {
        PushButton* button = addButton(content(), place, callText(*language(), call), [this, call] { choose(call); });
        button->setPrimary(call == kPass);
        offer(call, button, auction);
        place.translate(0, 46);
    }
}

void NaddavaneBridgeWindow::offer(Call call, QAbstractButton* button, const Auction& auction) {
    // A call that is not allowed stays visible but disabled, and control() still finds it.
    button->setEnabled(auction.allows(call));
    controls_[keyOf(call)] = button;
}

void NaddavaneBridgeWindow::choose(Call call) {
    // Has to be set before the window closes, or the answer would be the earlier value.
    chosen_ = call;
    killWindow();
}

}  // namespace velmora::bridge
