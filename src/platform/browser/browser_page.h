#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/build_switches.h"
#include "platform/hosting_page.h"

namespace velmora {

/// The web page that the program runs in. It asks the page through small functions of the page's own, which a site
/// that embeds the program may replace: `velmoraExit()`, `velmoraResize(mode)` and `velmoraKeepForOffline(folders)`.
class BrowserPage final : public HostingPage {
public:
    explicit BrowserPage(Platform) {}
    ~BrowserPage() override;

    /// A phone's screen is the page; a web page's app window is shown whole in it.
    static QSize stageSize(Platform platform, QSize asked);

    /// The window fills the page, and follows its size. The page's `velmoraStage()` then answers where the stage
    /// stands in it, in the page's pixels, with what lies on it: `places`' object, whose `x` and `y` (the stage's top
    /// left in the window) it turns into the page's.
    void embed(QWidget& window, StagePlaces places);

    /// What ends the program when the user leaves the page, by whatever way: another address, back, a closed tab, or
    /// the browser keeping the page to show it again.
    void whenLeft(std::function<void()> leave);

    /// While a game is in play, the browser asks the user before the page is reloaded or closed.
    void setGameInPlay(bool inPlay);

    /// A table is up, and its spoken calls are those of these folders of the asset root: the page may now keep, in its
    /// idle time, what every game needs to play offline.
    void keepForOffline(const QStringList& voiceFolders);

    bool resizeWindow(ScreenMode mode) override;
    void CloseWindow() override;
    void exitApp() override { CloseWindow(); }

private:
    /// Keeps the keys and the focus with the page's window, whichever hidden window Qt activates.
    static void keepKeys(QWidget& window);
};

}  // namespace velmora
