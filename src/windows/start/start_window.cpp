/*
 * Supplies the common part of the start windows and carries out the choice between local and
 * online play. The constructor adds only the first two buttons; a derived constructor must finish
 * the window with addVariants, which also adds "Exit", or with addExit alone. The selected variant
 * lives in chosen_, and both ways of starting pass it to remember before they go on.
 */
#include "windows/start/start_window.h"

#include "ui/controls.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"

namespace velmora {
namespace {

constexpr int kButtonHeight = 30;
constexpr int kVariantsTop = 115;
constexpr int kVariantHeight = 20;

}  // namespace

StartWindow::StartWindow(const UiContext& ui, const Language& language, const StartServices& services,
                         const QString& game, QSize size, int margin)
    : WindowBasic(ui, language,
                  {.title = language->GetLanguageText(game), .size = size, .openAfterClose = window_id::kGameMenu}),
      services_(services),
      game_(game),
      chosen_{.title = game},
      margin_(margin) {
    addButton(content(), buttonAt(30), text("Local Game"), [this] { initComputer(); })->setPrimary();
    addButton(content(), buttonAt(70), text("Online Game"), [this] { openLoginScreen(); });
}

void StartWindow::addVariants(const QString& caption, int height, Qt::Orientation orientation,
                              const std::vector<Variant>& variants, const QString& chosenTitle) {
    const QRect frame(margin_, kVariantsTop, size().width() - 2 * margin_, height);
    QWidget* group = addGroup(content(), frame, text(caption))->inside();

    const auto stored = std::ranges::find(variants, chosenTitle, &Variant::title);
    // An unknown or empty stored title selects the first variant, so the list must not be empty.
    chosen_ = stored == variants.end() ? variants.front() : *stored;

    const int count = static_cast<int>(variants.size());
    const bool inRow = orientation == Qt::Horizontal;
    // In a row the width is shared: a frame of 165 with three variants gives each (165 - 20) / 3 =
    // 48.
    const QSize each((frame.width() - 20) / (inRow ? count : 1), kVariantHeight);
    // The block is centred in the frame and moved down by 2. Four stacked variants in a height of
    // 95 start at (95 - 80) / 2 + 2 = 9.
    QPoint corner(15, (height - (inRow ? 1 : count) * kVariantHeight) / 2 + 2);
    for (const Variant& variant : variants) {
        // The variant is copied into the handler, as the caller's list may be a temporary.
        addRadioButton(group, {corner, each}, text(variant.label), variant.title == chosen_.title, [this, variant] {
            chosen_ = variant;
        })->setEnabled(variant.enabled);
        corner += inRow ? QPoint(each.width(), 0) : QPoint(0, each.height());
    }
    addExit(kVariantsTop + height + 5);
}

void StartWindow::addExit(int top) {
    // Closing through killWindow lets openAfterClose bring back the menu; the two ways of starting
    // call dismiss instead.
    addButton(content(), buttonAt(top), text("Exit"), [this] { killWindow(); });
}

QRect StartWindow::buttonAt(int top) const {
    return {margin_, top, size().width() - 2 * margin_, kButtonHeight};
}

void StartWindow::initComputer() {
    remember(chosen_, false);
    services_.games.loadGame(game_, chosen_.number);
    dismiss();
}

void StartWindow::openLoginScreen() {
    remember(chosen_, true);
    // Stored before the login window opens. OfflineGameBackgammon selects its variant from this
    // same key.
    services_.profile.WriteProfileString(kLastPlayedGame, chosen_.title);
    ui().windows.CreateWindow(window_id::kLogin);
    dismiss();
}

}  // namespace velmora
