/*
 * Works the client through what is on its stage: buttons and menu items are looked up by text or
 * name and then clicked by a user who is created on first demand. Time stands still between calls,
 * so the steps that wait for a fade or a load move the device's clock themselves. A game started
 * here goes on to the same wait that serves a load begun elsewhere.
 */
#include "support/client/test_client.h"

#include <stdexcept>

#include "support/fakes/asset_root.h"

namespace velmora::test {

Configuration testConfiguration(Platform platform) {
    return {.build = {.platform = platform},
            .deployment = {.domain = "https://velmora.test"},
            .stageSize = platform == Platform::Web ? QSize(1024, 768) : QSize(1280, 800),
            .assetRoot = assetRoot(),
            .deviceLanguage = "en"};
}

// The backends are gathered once, here, so a transport pointed elsewhere afterwards does not reach
// this client.
TestClient::TestClient(Device& device, Configuration configuration)
    : device(device), app(std::move(configuration), device.backends()) {}

StageUser& TestClient::user() {
    if (!user_) user_.emplace(app.view);
    return *user_;
}

QStringList TestClient::openWindows() {
    QStringList ids;
    for (const WindowBasic* window : app.kit.windows.stack().elements()) ids << window->name();
    return ids;
}

void TestClient::click(const QString& key) {
    if (!top()) throw std::logic_error("no window is open for " + key.toStdString());
    // The key is looked up in the current language, so the same call works after a change of
    // language.
    user().click(*top(), app.languages.current()->GetLanguageText(key));
}

void TestClient::chooseMenuItem(const QString& menu, const QString& item) {
    DropdownMenu& bar = app.menus.bar();
    if (!bar.getItemById(menu, item)) throw std::logic_error("no menu item " + item.toStdString());

    device.clock.advance(kFadeTime + kFrame);  // For the bar to fade in, or a panel to close.
    // A negative y means that the bar is still out of sight above the stage, and a click just
    // below the title bar brings it down.
    if (bar.y() < 0) user().click(QPointF(5, kTitleBarHeight + 5));
    user().click(bar.getMenu(menu)->scenePos() + QPointF(5, 5));
    // The opened menu needs its fade as well before an item can be pressed.
    device.clock.advance(kFadeTime + kFrame);
    user().click(*bar.getItemById(menu, item));
}

QPointF TestClient::onTable(QPointF point) const {
    return app.game.module()->display().mapToScene(point);
}

GameModule& TestClient::startGame(const QString& code, std::optional<int> variant) {
    app.kit.windows.removeAllWindows();
    app.host.loadGame(code, variant);
    return awaitGame();
}

GameModule& TestClient::awaitGame() {
    // Gives up after the clock's default limit of 60 seconds; what counts then is whether a game
    // is running.
    device.clock.advanceUntil([this] { return !app.host.isLoading(); });
    if (!app.game.running()) throw std::runtime_error("the game did not start");
    return *app.game.running();
}

}  // namespace velmora::test
