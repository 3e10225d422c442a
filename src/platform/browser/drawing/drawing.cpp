#include "platform/drawing.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

// The browser draws SVG with its own renderer, as sharp as the page at any size and more complete than Qt's. It loads
// a drawing asynchronously, once, from the page's server (the page's package holds only each drawing's size): the
// first request starts it, and when it is in, every window is drawn again, which asks for it anew. From then on it is
// drawn at any size at once, on a canvas. The rest of what a game or a window will show loads in the background, in the
// browser's idle time, so that most is in before it is wanted; a drawing that nobody has asked for yet leaves the
// screen as it is. Nothing else is fetched: not another game's pictures, nor the chat's before the chat opens.

namespace {

bool redrawing = false;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraDrawingLoaded() {
    if (std::exchange(redrawing, true)) return;
    QTimer::singleShot(0, [] {
        redrawing = false;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->isVisible()) widget->update();
        }
    });
}

// clang-format off
EM_JS(void, velmora_drawings_start, (), {
    if (Module.velmoraDrawings) return;
    const drawings = Module.velmoraDrawings = {loaded: new Map(), pending: new Map(), wanted: new Set(), queue: [],
                                               atOnce: 6, turnAsked: false};
    // The page serves the asset root's files below velmora/.
    drawings.start = file => {
        const drawing = new Image();
        const done = loaded => {
            drawings.pending.delete(file);
            drawings.loaded.set(file, loaded ? drawing : null);
            if (drawings.wanted.delete(file)) Module._velmoraDrawingLoaded();
            drawings.more();
        };
        drawing.onload = () => done(true);
        drawing.onerror = () => done(false);
        drawings.pending.set(file, drawing);
        drawing.src = file.replace(new RegExp("^.*?/lib/velmora/"), "velmora/");
    };
    // Taking in a drawing costs the browser a few milliseconds of the page's own time, which frames that move cards
    // cannot spare: a drawing that nobody wants yet is asked for only when the browser is idle, one at each turn.
    const whenIdle = window.requestIdleCallback || (callback => setTimeout(callback, 50));
    drawings.more = () => {
        if (drawings.turnAsked || drawings.pending.size >= drawings.atOnce || !drawings.queue.length) return;
        drawings.turnAsked = true;
        whenIdle(() => {
            drawings.turnAsked = false;
            const file = drawings.queue.shift();
            if (!drawings.loaded.has(file) && !drawings.pending.has(file)) drawings.start(file);
            drawings.more();
        });
    };
});

EM_JS(int, velmora_drawing_ready, (const char* path), {
    const drawings = Module.velmoraDrawings;
    const file = UTF8ToString(path);
    if (drawings.loaded.has(file)) return 1;
    drawings.wanted.add(file);
    if (!drawings.pending.has(file)) drawings.start(file);
    return 0;
});

EM_JS(void, velmora_queue_drawings, (const char* list), {
    const drawings = Module.velmoraDrawings;
    drawings.queue.push(...UTF8ToString(list).split("\n").filter(file => file));
    drawings.more();
});

EM_JS(int, velmora_drawing_size, (const char* file, int* size), {
    const drawing = Module.velmoraDrawings && Module.velmoraDrawings.loaded.get(UTF8ToString(file));
    if (!drawing) return 0;
    HEAP32[size >> 2] = drawing.naturalWidth;
    HEAP32[(size >> 2) + 1] = drawing.naturalHeight;
    return 1;
});

EM_JS(int, velmora_render_drawing, (const char* file, int width, int height, unsigned char* pixels), {
    const drawing = Module.velmoraDrawings && Module.velmoraDrawings.loaded.get(UTF8ToString(file));
    if (!drawing) return 0;
    const canvas = Module.velmoraCanvas || (Module.velmoraCanvas = document.createElement("canvas"));
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d", {willReadFrequently: true});
    context.clearRect(0, 0, width, height);
    context.drawImage(drawing, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, pixels);
    return 1;
});
// clang-format on

namespace velmora {

void loadDrawingsLater(const QStringList& files) {
    if (files.isEmpty()) return;
    velmora_drawings_start();
    velmora_queue_drawings(files.join(u'\n').toUtf8().constData());
}

bool drawingReady(const QString& file) {
    velmora_drawings_start();
    return velmora_drawing_ready(file.toUtf8().constData()) != 0;
}

QSizeF drawingSize(const QString& file) {
    int size[2] = {0, 0};
    if (!velmora_drawing_size(file.toUtf8().constData(), size)) return {};
    return QSizeF(size[0], size[1]);
}

QImage renderDrawing(const QString& file, QSize pixels) {
    QImage image(pixels, QImage::Format_RGBA8888);
    if (!velmora_render_drawing(file.toUtf8().constData(), pixels.width(), pixels.height(), image.bits())) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace velmora
