#include "platform/browser/browser_page.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, velmora_page_resize, (int width, int height), {
    if (typeof window.velmoraResize !== "function") return 0;
    window.velmoraResize(width, height);
    return 1;
});

EM_JS(void, velmora_page_started, (), {
    if (typeof window.velmoraStarted === "function") window.velmoraStarted();
});

EM_JS(void, velmora_page_exit, (), {
    if (typeof window.velmoraExit === "function") window.velmoraExit(); else window.close();
});
// clang-format on

namespace velmora {

void BrowserPage::embed(QWidget& window) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.showFullScreen();
    velmora_page_started();
}

bool BrowserPage::resizeWindow(ScreenMode mode) {
    return mode == ScreenMode::Large1024x768 ? velmora_page_resize(1024, 768) : velmora_page_resize(800, 600);
}

void BrowserPage::CloseWindow() {
    velmora_page_exit();
}

}  // namespace velmora
