#include "platform/typefaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <algorithm>

#include <emscripten.h>

#include "core/log.h"

// The page's typefaces are Qt's own, which cover Latin, Cyrillic, Greek, Arabic and Hebrew. Chinese, Japanese and
// Korean come from a fallback, cut down to those scripts at build time, which is large beside the rest of the page and
// which most players never need: it is fetched when a text first needs it, and never before the first frame.

namespace {

// The family of velmora/fonts/fallback.ttf.
constexpr auto kFallback = "Droid Sans Fallback";

bool fetching = false;

bool needsFallback(QStringView text) {
    return std::ranges::any_of(text, [](QChar c) {
        const char16_t code = c.unicode();
        return (code >= 0x3000 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7A3) ||
               (code >= 0xFF00 && code <= 0xFFEF);
    });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraFallbackArrived(const char* bytes, int size) {
    velmora::guarded("coverText", [&] {
        // Every typeface of the program lists DejaVu Sans, the page's own, last; the fallback comes after it. Qt looks
        // the substitutes up whenever it loads a font, so they must stand before the fallback is added, which makes it
        // load every font anew.
        for (const QString& family : QStringList{"DejaVu Sans"} + QApplication::font().families()) {
            if (!QFont::substitutes(family).contains(kFallback)) QFont::insertSubstitution(family, kFallback);
        }
        if (QFontDatabase::addApplicationFontFromData(QByteArray(bytes, size)) < 0) {
            return velmora::traceError("coverText", "the fallback typeface could not be read");
        }
        velmora::traceOut("The fallback typeface for Chinese, Japanese and Korean is in");
        // Widgets keep the shapes of their texts: they lay them out again.
        for (QWidget* widget : QApplication::allWidgets()) {
            QEvent changed(QEvent::FontChange);
            QApplication::sendEvent(widget, &changed);
            widget->update();
        }
    });
}

// clang-format off
EM_JS(void, velmora_fetch_fallback, (), {
    const fetchFallback = () => fetch("velmora/fonts/fallback.ttf")
        .then(answer => answer.ok ? answer.arrayBuffer() : Promise.reject(new Error(String(answer.status))))
        .then(bytes => {
            const place = Module._malloc(bytes.byteLength);
            HEAPU8.set(new Uint8Array(bytes), place);
            Module._velmoraFallbackArrived(place, bytes.byteLength);
            Module._free(place);
        })
        .catch(error => console.warn("the fallback typeface could not be fetched: " + error));
    // The program's first window has shown once the page can ask where its stage is; the fetch waits for that frame.
    const afterFirstFrame = () => {
        if (typeof window.velmoraStage === "function") requestAnimationFrame(() => setTimeout(fetchFallback, 0));
        else setTimeout(afterFirstFrame, 100);
    };
    afterFirstFrame();
});
// clang-format on

namespace velmora {

void coverText(QStringView text) {
    if (fetching || !needsFallback(text)) return;
    fetching = true;
    velmora_fetch_fallback();
}

}  // namespace velmora
