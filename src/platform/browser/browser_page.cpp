#include "platform/browser/browser_page.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <emscripten.h>

#include "core/log.h"
#include "platform/browser/screen_pixels.h"

namespace {

velmora::StagePlaces stagePlaces;
std::function<void()> pageLeft;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraPageLeft() {
    if (pageLeft) velmora::guarded("BrowserPage", pageLeft);
}

// Every widget is drawn again, at the ratio that Qt's screen now reads.
extern "C" EMSCRIPTEN_KEEPALIVE void velmoraPixelRatioChanged() {
    velmora::guarded("BrowserPage", [] {
        for (QWidget* widget : QApplication::allWidgets()) widget->update();
        const QScreen* screen = QGuiApplication::primaryScreen();
        velmora::traceOut(QString("The screen's pixel ratio is now %1").arg(screen ? screen->devicePixelRatio() : 0));
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* velmoraStagePlaces() {
    static QByteArray places;
    places = stagePlaces ? stagePlaces() : QByteArray("null");
    return places.constData();
}

// clang-format off
EM_JS(int, velmora_page_resize, (int mode), {
    if (typeof window.velmoraResize !== "function") return 0;
    window.velmoraResize(mode);
    return 1;
});

EM_JS(void, velmora_page_started, (const char* screen), {
    const canvas = document.getElementById(UTF8ToString(screen));
    window.velmoraStage = () => {
        const stage = JSON.parse(UTF8ToString(Module._velmoraStagePlaces()));
        const page = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
        if (stage) {
            stage.x += page.left;
            stage.y += page.top;
        }
        return stage;
    };
    if (typeof window.velmoraStarted === "function") window.velmoraStarted();
});

// Qt sizes its screen and the canvas in the screen's pixels as the browser's window is resized, and only then: a pixel
// ratio that changes alone (a window moved to a monitor of another ratio) would leave the page drawn at the old one,
// blurred or cut, until the next resize. A query on the resolution hears each change, and has Qt take the page's size
// again, at the new ratio, before every widget is drawn again.
EM_JS(void, velmora_page_follow_pixel_ratio, (), {
    const follow = () => {
        matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
            window.dispatchEvent(new Event("resize"));
            Module._velmoraPixelRatioChanged();
            follow();
        }, {once: true});
    };
    follow();
});

// However the user leaves the page, the session ends at once, as Exit ends it. A page that the browser kept and shows
// again has ended, so it starts anew.
EM_JS(void, velmora_page_follow_leaving, (), {
    window.addEventListener("pagehide", () => Module._velmoraPageLeft());
    window.addEventListener("pageshow", event => {
        if (event.persisted) location.reload();
    });
    window.addEventListener("beforeunload", event => {
        if (!Module.velmoraGameInPlay) return;
        event.preventDefault();
        event.returnValue = "";
    });
});

EM_JS(void, velmora_page_game_in_play, (int inPlay), {
    Module.velmoraGameInPlay = inPlay !== 0;
});

EM_JS(void, velmora_page_keep_for_offline, (const char* voiceFolders), {
    const folders = UTF8ToString(voiceFolders).split("\n").filter(folder => folder);
    if (typeof window.velmoraKeepForOffline === "function") window.velmoraKeepForOffline(folders);
});

EM_JS(void, velmora_page_exit, (), {
    if (typeof window.velmoraExit === "function") window.velmoraExit(); else window.close();
});
// clang-format on

namespace velmora {

BrowserPage::~BrowserPage() {
    stagePlaces = {};
    pageLeft = {};
}

QSize BrowserPage::stageSize(Platform platform, QSize asked) {
    const QScreen* page = QGuiApplication::primaryScreen();
    return platform == Platform::Android && page && !page->size().isEmpty() ? page->size() : asked;
}

void BrowserPage::embed(QWidget& window, StagePlaces places) {
    stagePlaces = std::move(places);
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.showFullScreen();
    keepKeys(window);
    keepDrawnPixelsOnScreen(window);
    velmora_page_follow_pixel_ratio();
    const QScreen* page = window.screen();
    velmora_page_started(page ? page->name().toUtf8().constData() : "");
}

// Each window on the stage, and the chat bar, is a widget of its own with a window of Qt's that never shows. In the
// page Qt may activate such a window: as its widget comes onto the stage, or as one that goes hands the activation on.
// The keys would then go to that window alone, never to the stage, which hears Enter, F7 and Escape; and the
// page's text element, which follows the focus, would follow that window's widget instead of the stage's field. The
// page's one window takes the activation back at once, so that a field keeps the stage's focus all along.
void BrowserPage::keepKeys(QWidget& window) {
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &window, [&window](QWindow* focus) {
        QWindow* page = window.windowHandle();
        if (focus && page && focus != page && !focus->isVisible()) page->requestActivate();
    });
}

void BrowserPage::whenLeft(std::function<void()> leave) {
    if (!std::exchange(pageLeft, std::move(leave))) velmora_page_follow_leaving();
}

void BrowserPage::setGameInPlay(bool inPlay) {
    velmora_page_game_in_play(inPlay ? 1 : 0);
}

void BrowserPage::keepForOffline(const QStringList& voiceFolders) {
    velmora_page_keep_for_offline(voiceFolders.join(u'\n').toUtf8().constData());
}

bool BrowserPage::resizeWindow(ScreenMode mode) {
    return velmora_page_resize(static_cast<int>(mode)) != 0;
}

void BrowserPage::CloseWindow() {
    velmora_page_exit();
}

}  // namespace velmora
