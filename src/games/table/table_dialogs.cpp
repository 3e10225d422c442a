/*
 * Ties a module's boxes and windows to its lifetime: answers go through callback(), which guards
 * them by the owner and runs them inside run_. A GameDialog carries what the game does next in
 * func, and removal triggers it as closing does.
 */
#include "games/table/table_dialogs.h"

namespace velmora {
namespace {

WindowOptions awaited(WindowOptions options) {
    options.onKillOnRemoval = true;
    return options;
}

}  // namespace

GameDialog::GameDialog(const UiContext& ui, Language language, WindowOptions options)
    : WindowBasic(ui, std::move(language), awaited(std::move(options))) {}

void GameDialog::onKill() {
    // func is emptied before it is called, so a second onKill(), even one from inside the call,
    // does nothing.
    if (func) std::exchange(func, {})();
}

void TableDialogs::tell(const QString& message, Action then) {
    MessageBoxArgs args{.owner = owner_.watch()};
    if (then) args.yesFunc = callback(std::move(then));
    ui_.windows.MessageBox(message, BoxKind::TimerError, std::move(args));
}

// The lambdas copy `answered`, because the reference may be gone by the time the box is answered.
void TableDialogs::ask(const QString& question, const std::function<void(bool)>& answered) {
    ui_.windows.MessageBox(question, BoxKind::YesNoTimerError,
                           {.yesFunc = callback([answered] { answered(true); }),
                            .noFunc = callback([answered] { answered(false); }),
                            .owner = owner_.watch()});
}

bool TableDialogs::remove(const QString& id) {
    if (!find(id)) return false;
    ui_.windows.RemoveWindow(id);
    return true;
}

bool TableDialogs::removeAwaited(const QString& id) {
    const auto* dialog = find<GameDialog>(id);
    // A window whose func has run or was not set stays open.
    return dialog && dialog->func && remove(id);
}

}  // namespace velmora
