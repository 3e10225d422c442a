#pragma once

#include <QWidget>

#include "core/build_switches.h"
#include "platform/hosting_page.h"

namespace velmora {

/// The web page that the program runs in. It asks the page through small functions of the page's own, which a site
/// that embeds the program may replace: `velmoraExit()` and `velmoraResize(width, height)`.
class BrowserPage final : public HostingPage {
public:
    explicit BrowserPage(Platform) {}

    /// The window fills the page, and follows its size.
    void embed(QWidget& window);

    bool resizeWindow(ScreenMode mode) override;
    void CloseWindow() override;
    void exitApp() override { CloseWindow(); }
};

}  // namespace velmora
