#include "platform/typefaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

#include <emscripten.h>

#include "core/log.h"

// The page's typefaces are Qt's own, which cover Latin, Cyrillic, Greek, Arabic and Hebrew, and a few emoji. Chinese
// and Japanese, Korean, Devanagari, the other emoji and Thai come from fallbacks, cut down to those scripts at build
// time, which are large beside the rest of the page and which most players never need: each is fetched when a text
// first needs it, and never before the first frame.

namespace {

bool isKorean(char32_t code) {
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F) ||
           (code >= 0xA960 && code <= 0xA97F) || (code >= 0xAC00 && code <= 0xD7FF) ||
           (code >= 0xFFA0 && code <= 0xFFDC);
}

bool isHanOrKana(char32_t code) {
    return ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) && !isKorean(code);
}

bool isDevanagari(char32_t code) {
    return (code >= 0x0900 && code <= 0x097F) || (code >= 0x1CD0 && code <= 0x1CFF) ||
           (code >= 0xA8E0 && code <= 0xA8FF);
}

bool isThai(char32_t code) {
    return code >= 0x0E00 && code <= 0x0E7F;
}

/// The emoji that DejaVu Sans lacks: all those past the first plane, and these few of the first, with the selector
/// that asks for an emoji's picture rather than the letter of DejaVu Sans.
bool isEmojiBeyondDejaVu(char32_t code) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 30> kFirstPlane{{
        {0x231A, 0x231B}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x24C2, 0x24C2}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
        {0x26C8, 0x26C8}, {0x26CE, 0x26CF}, {0x26D1, 0x26D1}, {0x26D3, 0x26D4}, {0x26E9, 0x26EA}, {0x26F0, 0x26F5},
        {0x26F7, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
        {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2934, 0x2935}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x20E3, 0x20E3}, {0xFE0F, 0xFE0F},
    }};
    return (code >= 0x1F000 && code <= 0x1FAFF) ||
           std::ranges::any_of(kFirstPlane, [code](auto span) { return code >= span.first && code <= span.second; });
}

struct Fallback {
    const char* file;     ///< Beside the page.
    const char* family;   ///< The file's.
    const char* scripts;  ///< What it draws, for the trace.
    bool (*draws)(char32_t);
    bool fetching = false;
};

std::array fallbacks{
    Fallback{"velmora/fonts/fallback.ttf", "Droid Sans Fallback", "Chinese and Japanese", isHanOrKana},
    Fallback{"velmora/fonts/korean.otf", "Noto Sans CJK KR", "Korean", isKorean},
    Fallback{"velmora/fonts/devanagari.ttf", "Noto Sans Devanagari", "Devanagari", isDevanagari},
    Fallback{"velmora/fonts/emoji.ttf", "Noto Color Emoji", "emoji", isEmojiBeyondDejaVu},
    Fallback{"velmora/fonts/thai.ttf", "Noto Sans Thai", "Thai", isThai},
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraFallbackArrived(int which, const char* bytes, int size) {
    velmora::guarded("coverText", [&] {
        const Fallback& fallback = fallbacks.at(which);
        // Every typeface of the program lists DejaVu Sans, the page's own, last; the fallbacks come after it, in the
        // order in which they arrived. Qt looks the substitutes up whenever it loads a font, so they must stand before
        // the fallback is added.
        for (const QString& family : QStringList{"DejaVu Sans"} + QApplication::font().families()) {
            if (!QFont::substitutes(family).contains(fallback.family)) {
                QFont::insertSubstitution(family, fallback.family);
            }
        }
        // Adding a typeface empties Qt's font cache, but a font that was drawn with after the cache was last emptied,
        // such as a field's, keeps the faces that it found then, which lack every fallback that came later: so a second
        // fallback would never be drawn with. With a new cache, every font looks its faces up again when next drawn.
        QFont::cleanup();
        if (QFontDatabase::addApplicationFontFromData(QByteArray(bytes, size)) < 0) {
            return velmora::traceError("coverText",
                                       QString("the fallback typeface %1 could not be read").arg(fallback.file));
        }
        velmora::traceOut(QString("The fallback typeface for %1 is in").arg(fallback.scripts));
        // Widgets keep the shapes of their texts: they lay them out again.
        for (QWidget* widget : QApplication::allWidgets()) {
            QEvent changed(QEvent::FontChange);
            QApplication::sendEvent(widget, &changed);
            widget->update();
        }
    });
}

// clang-format off
EM_JS(void, velmora_fetch_fallback, (int which, const char* file), {
    const address = UTF8ToString(file);
    const fetchFallback = () => fetch(address)
        .then(answer => answer.ok ? answer.arrayBuffer() : Promise.reject(new Error(String(answer.status))))
        .then(bytes => {
            const place = Module._malloc(bytes.byteLength);
            HEAPU8.set(new Uint8Array(bytes), place);
            Module._velmoraFallbackArrived(which, place, bytes.byteLength);
            Module._free(place);
        })
        .catch(error => console.warn("the fallback typeface " + address + " could not be fetched: " + error));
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
    const QList<uint> codes = text.toUcs4();
    for (int which = 0; which < static_cast<int>(fallbacks.size()); ++which) {
        Fallback& fallback = fallbacks[which];
        if (fallback.fetching || std::ranges::none_of(codes, fallback.draws)) {
            continue;
        }
        fallback.fetching = true;
        velmora_fetch_fallback(which, fallback.file);
    }
}

}  // namespace velmora
