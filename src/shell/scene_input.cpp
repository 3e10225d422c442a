/*
 * Routes pointer events among the menus, the chat bar, the option bar and the running game module.
 * A press first does what any press outside does, then goes to the option bar and the module;
 * moves choose the cursor and the ping tooltip as well. An open window cuts the module off, since
 * listeningModule then returns null. Positions arrive in stage coordinates and are converted for
 * the module alone.
 */
#include "shell/scene_input.h"

#include "ui/tooltip.h"
#include "ui/windows.h"

namespace velmora {
namespace {

// Below the title bar, in table pixels: a press above the first brings the menu bar, one below the second sends it
// away.
constexpr int kShowMenuBand = 14;
constexpr int kKeepMenuBand = 28;

bool isOnTable(const PointerEvent& event) {
    if (!event.layer) return true;
    switch (*event.layer) {
        case Layer::Background:
        case Layer::Game:
        case Layer::Figures:
        case Layer::OptionBar: return true;
        default: return false;
    }
}

}  // namespace

void SceneInput::clickOnScene() {
    outsidePress();
    phonePress();
}

void SceneInput::outsidePress() {
    WindowBasic* top = ui_.windows.stack().activeElement();
    top ? top->blinkWindow() : parts_.menus.bar().menuFocusOut();
}

void SceneInput::phonePress() {
    if (!ui_.stage.isAndroid()) return;

    const bool windowOpen = ui_.windows.stack().activeElement() != nullptr;
    const qreal y = ui_.stage.pointer().y();
    if (y < ui_.stage.getStageHeight() - parts_.chat.coveredHeight()) parts_.chat.ShowChatBar(false);

    // Stage units become table pixels: at a scale of 2, a press 20 units below the title bar
    // counts as 10 and shows the menu bar. A press on the title bar itself comes out negative and
    // shows it too. From 14 to 28 the menu bar stays as it is.
    const qreal belowTitle = (y - kTitleBarHeight) / ui_.stage.screencoef();
    if (belowTitle < kShowMenuBand) parts_.menus.showMenu();
    if (belowTitle > kKeepMenuBand && !windowOpen) parts_.menus.hideMenu();
}

void SceneInput::OnLButtonDown(const PointerEvent& press) {
    menuButtonDown_ = press.layer == Layer::MenuButton;
    if (press.layer == Layer::TitleBar) clickOnScene();
    if (!isOnTable(press)) return;

    // Read before outsidePress, which may close the menu. The press that closes it then spares the
    // option bar, but still reaches the module.
    const bool menuWasOpen = parts_.menus.bar().subMenuOpen();
    // A press on one of the game's own pictures is the game's alone: on a phone it leaves the menu bar and the chat bar
    // where they are.
    outsidePress();
    if (!onModulesPicture(press)) phonePress();

    GameModule* module = listeningModule();
    if (!module) return;
    if (!menuWasOpen) parts_.optionBar.press(press.position);

    const QPointF point = parts_.backdrop.toTable(press.position);
    ctrlDown_ ? module->OnRButtonDown(point) : module->doubleOrSingleClick(point);
}

// The menu button acts only if both press and release fall on it. The module hears of the release
// whatever layer it falls on, so a drag can end off the table.
void SceneInput::OnLButtonUp(const PointerEvent& release) {
    if (std::exchange(menuButtonDown_, false) && release.layer == Layer::MenuButton) parts_.menus.showMenu();
    releaseOnTable(release.position);
}

void SceneInput::OnMouseMove(const PointerEvent& move) {
    if (!ui_.windows.stack().empty()) return parts_.cursors.ChangeCursor();

    showPingTooltip(move.position);
    const Cursor cursor = CheckCursor(move.position);
    parts_.cursors.ChangeCursor(isOnTable(move) ? cursor : Cursor::Arrow);
    if (GameModule* module = listeningModule()) module->OnMouseMove(parts_.backdrop.toTable(move.position));
}

void SceneInput::windowNotActive() {
    // If this stayed set, the next plain click would reach the module as a right press.
    ctrlDown_ = false;
    releaseOnTable(ui_.stage.pointer());
    parts_.cursors.ChangeCursor();
}

bool SceneInput::onModulesPicture(const PointerEvent& press) const {
    GameModule* module = parts_.game.module();
    if (!module || press.layer != Layer::Game) return false;
    // The module's own item spans the whole table, to take presses, and shows nothing of its own.
    return ui_.stage.itemAt(press.position) != &module->display();
}

GameModule* SceneInput::listeningModule() const {
    return ui_.windows.stack().empty() ? parts_.game.running() : nullptr;
}

void SceneInput::releaseOnTable(QPointF position) {
    if (GameModule* module = listeningModule()) module->OnLButtonUp(parts_.backdrop.toTable(position));
}

void SceneInput::showPingTooltip(QPointF position) {
    const QString text = parts_.server.connected() ? parts_.optionBar.tooltipAt(position) : QString();
    if (!text.isEmpty()) ui_.tooltip.showUp(text);
    // Hides the tooltip only on the move that ends the ping text, so that later moves do not take
    // away a tooltip put up elsewhere.
    if (std::exchange(pingTooltipShown_, !text.isEmpty()) && text.isEmpty()) ui_.tooltip.hide();
}

Cursor SceneInput::CheckCursor(QPointF position) {
    GameModule* module = listeningModule();
    if (!module) return Cursor::Arrow;
    // Asked before the module, so the plate's working icons show the hand whatever lies beneath
    // them.
    if (parts_.optionBar.actsAt(position)) return Cursor::Hand;
    return module->CheckCursor(parts_.backdrop.toTable(position));
}

}  // namespace velmora
