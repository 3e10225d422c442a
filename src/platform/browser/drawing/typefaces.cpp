#include "platform/typefaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <emscripten.h>

#include "core/log.h"

// The page's own typeface is Qt's DejaVu Sans, which covers Latin, Cyrillic, Greek, Arabic, Hebrew and a few more, and
// a few emoji. Every other script that the system's typefaces draw comes from a fallback, cut at build time to what it
// adds to DejaVu Sans and to the fallbacks before it: Chinese and Japanese, Korean, the other emoji, and one for each
// further script (velmora/typefaces.json lists them, with the code points of each). They are large beside the rest of
// the page, and most players need none of them: the list is fetched when a text first holds a character that DejaVu
// Sans lacks, each fallback when a text first needs it, and neither before the first frame.

// Fetches the fallback `which`, or the list of them if it is -1, and hands it to the program; one that could not be
// fetched is handed on as a size of -1, and then fetched again by itself: after a pause that doubles at each failure,
// from a second to a minute, at once when the browser is back online, and at once when the program asks for it again.
// A browser that knows itself offline waits for the network alone. Each file is fetched once at a time.
// clang-format off
EM_JS(void, velmora_fetch_fallback, (int which, const char* file), {
    const address = UTF8ToString(file);
    const fetches = Module.velmoraFallbackFetches = Module.velmoraFallbackFetches || {};
    const state = fetches[address] = fetches[address] || {fetching: false, failures: 0, again: null};
    if (state.fetching) return;
    if (state.again) return state.again();
    const handOn = (place, size) => which < 0 ? Module._velmoraFallbacksListed(place, size)
                                              : Module._velmoraFallbackArrived(which, place, size);
    const fetchFallback = () => {
        state.fetching = true;
        fetch(address)
            .then(answer => answer.ok ? answer.arrayBuffer() : Promise.reject(new Error(String(answer.status))))
            .then(bytes => {
                state.fetching = false;
                state.failures = 0;
                const place = Module._malloc(bytes.byteLength);
                HEAPU8.set(new Uint8Array(bytes), place);
                handOn(place, bytes.byteLength);
                Module._free(place);
            }, error => {
                state.fetching = false;
                const offline = navigator.onLine === false;
                const pause = Math.min(1000 * Math.pow(2, state.failures++), 60000);
                const again = () => {
                    clearTimeout(timer);
                    removeEventListener("online", again);
                    state.again = null;
                    fetchFallback();
                };
                const timer = offline ? 0 : setTimeout(again, pause);
                addEventListener("online", again);
                state.again = again;
                console.warn("the fallback typeface " + address + " could not be fetched: " + error + "; asked again " +
                             (offline ? "once the network is back" : "in " + pause / 1000 + " s, or once the network is back"));
                handOn(0, -1);
            });
    };
    // The program's first window has shown once the page can ask where its stage is; the fetch waits for that frame.
    const afterFirstFrame = () => {
        if (typeof window.velmoraStage === "function") requestAnimationFrame(() => setTimeout(fetchFallback, 0));
        else setTimeout(afterFirstFrame, 100);
    };
    state.fetching = true;
    afterFirstFrame();
});
// clang-format on

namespace {

struct Fallback {
    QString file;     ///< Beside the page.
    QString family;   ///< The file's, which no other typeface of the page has.
    QString scripts;  ///< What it draws, for the trace.
    bool fetching = false;
};

/// A stretch of code points that one fallback draws; the list's stretches do not overlap.
struct Span {
    char32_t first;
    char32_t last;
    int fallback;
};

/// Asks for an emoji's picture rather than its letter.
constexpr char32_t kEmojiPresentation = 0xFE0F;

enum class Listing { unasked, asked, in };

std::vector<Fallback> fallbacks;
std::vector<Span> spans;  // By their first code point.
Listing listing = Listing::unasked;
std::vector<char32_t> waiting;  // Code points that texts held before the list was in.

/// Whether the page's own typeface draws `code`, or no typeface need: a control draws nothing, and a format character
/// (a direction, a joiner, a tag) only with the letters about it, which have their own fallback fetched. The emoji
/// presentation selector, which DejaVu Sans has, asks for the letter before it as a picture: the colour fallback's.
bool drawnWithout(char32_t code) {
    if (code == kEmojiPresentation) return false;
    static const QFontMetrics own = [] {
        QFont font("DejaVu Sans");
        font.setStyleStrategy(QFont::NoFontMerging);
        return QFontMetrics(font);
    }();
    const QChar::Category category = QChar::category(code);
    return category == QChar::Other_Control || category == QChar::Other_Format || own.inFontUcs4(code);
}

const Fallback* fallbackFor(char32_t code) {
    const auto after = std::upper_bound(spans.begin(), spans.end(), code,
                                        [](char32_t wanted, const Span& span) { return wanted < span.first; });
    return after != spans.begin() && code <= std::prev(after)->last ? &fallbacks[std::prev(after)->fallback] : nullptr;
}

/// Has the fallbacks of `codes` fetched that are not fetched yet.
void fetchFor(const std::vector<char32_t>& codes) {
    for (const char32_t code : codes) {
        const Fallback* fallback = fallbackFor(code);
        if (fallback && !fallback->fetching) {
            const auto which = static_cast<int>(fallback - fallbacks.data());
            fallbacks[which].fetching = true;
            velmora_fetch_fallback(which, fallback->file.toUtf8().constData());
        }
    }
}

/// The list's stretches, "FIRST-LAST,..." in hexadecimal, of the fallback `which`.
void addSpans(const QString& ranges, int which) {
    for (const QString& stretch : ranges.split(',', Qt::SkipEmptyParts)) {
        const QStringList ends = stretch.split('-');
        const auto first = static_cast<char32_t>(ends.front().toUInt(nullptr, 16));
        spans.push_back({first, static_cast<char32_t>(ends.back().toUInt(nullptr, 16)), which});
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraFallbacksListed(const char* bytes, int size) {
    velmora::guarded("coverText", [&] {
        const QJsonDocument list = QJsonDocument::fromJson(QByteArray(bytes, std::max(size, 0)));
        if (size < 0 || !list.isArray()) {
            // The page asks for it again by itself, and so does the next text that needs a fallback.
            listing = Listing::unasked;
            return velmora::traceError("coverText", "the list of fallback typefaces could not be read");
        }
        for (const QJsonValue& entry : list.array()) {
            const QJsonObject described = entry.toObject();
            addSpans(described["ranges"].toString(), static_cast<int>(fallbacks.size()));
            fallbacks.push_back({"velmora/fonts/" + described["file"].toString(), described["family"].toString(),
                                 described["scripts"].toString()});
        }
        std::sort(spans.begin(), spans.end(),
                  [](const Span& one, const Span& other) { return one.first < other.first; });
        listing = Listing::in;
        fetchFor(std::exchange(waiting, {}));
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraFallbackArrived(int which, const char* bytes, int size) {
    velmora::guarded("coverText", [&] {
        Fallback& fallback = fallbacks.at(which);
        if (size < 0) {
            // The page fetches it again by itself, and at once for the next text that needs it: a network that failed
            // once may not fail twice.
            fallback.fetching = false;
            return velmora::traceError("coverText",
                                       QString("the fallback typeface %1 could not be fetched").arg(fallback.file));
        }
        // However it was asked for, by a text or by the page's own try after a failure, it is in: no text fetches it
        // again.
        fallback.fetching = true;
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

namespace velmora {

void coverText(QStringView text) {
    std::vector<char32_t> needed;
    for (const char32_t code : text.toUcs4()) {
        if (!drawnWithout(code)) needed.push_back(code);
    }
    if (needed.empty()) return;
    if (listing == Listing::in) return fetchFor(needed);
    waiting.insert(waiting.end(), needed.begin(), needed.end());
    if (listing == Listing::unasked) {
        listing = Listing::asked;
        velmora_fetch_fallback(-1, "velmora/typefaces.json");
    }
}

}  // namespace velmora
