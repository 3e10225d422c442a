/*
 * Shows, refills or builds the score window that suits a match's variant. show and refresh find an
 * open window under the id that show opens it with, then fill it through the virtual AddRezults.
 */
#include "games/bridge/view/result_window.h"

#include "games/bridge/view/result_bridge_rubber_window.h"
#include "games/bridge/view/result_duplicate_bridge_window.h"
#include "ui/controls.h"

namespace velmora::bridge {

QString ResultWindow::idFor(Variant type) {
    return type == Variant::Rubber ? ResultBridgeRubberWindow::kId : ResultDuplicateBridgeWindow::kId;
}

void ResultWindow::show(TableDialogs& dialogs, const Match& match, TableDialogs::Action then) {
    const QString id = idFor(match.type);
    auto* window = dialogs.find<ResultWindow>(id);
    if (window) {
        window->AddRezults(match);
    } else if (match.type == Variant::Rubber) {
        window = &dialogs.open<ResultBridgeRubberWindow>(id, match);
    } else {
        window = &dialogs.open<ResultDuplicateBridgeWindow>(id, match);
    }
    // With no `then`, a reused window keeps the func it already has, so a mere look at the score
    // does not drop a callback set earlier.
    if (then) window->func = dialogs.callback(std::move(then));
}

void ResultWindow::refresh(TableDialogs& dialogs, const Match& match) {
    if (auto* window = dialogs.find<ResultWindow>(idFor(match.type))) window->AddRezults(match);
}

ResultWindow::ResultWindow(const UiContext& ui, const Language& language, QSize size)
    : GameDialog(ui, language, {.title = language->GetLanguageText("Scoring"), .size = size}) {
    // In a window of 520 by 290 the button spans x 430 to 510 and y 250 to 280.
    const QRect corner{size.width() - 90, size.height() - 40, 80, 30};
    addButton(content(), corner, text("OK"), [this] { killWindow(); })->setPrimary();
}

}  // namespace velmora::bridge
