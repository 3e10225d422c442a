#include "platform/drawing.h"

#include <emscripten.h>

// The browser draws SVG with its own renderer, as sharp as the page at any size and far more complete than Qt's. Its
// pictures load asynchronously, so the page's drawings are loaded in bulk before the program shows them (see
// platform/browser/drawings.h); from then on one is drawn at any size at once, on a canvas.

// clang-format off
EM_JS(int, velmora_drawing_size, (const char* file, int* size), {
    const drawing = Module.velmoraDrawings && Module.velmoraDrawings.get(UTF8ToString(file));
    if (!drawing) return 0;
    HEAP32[size >> 2] = drawing.naturalWidth;
    HEAP32[(size >> 2) + 1] = drawing.naturalHeight;
    return 1;
});

EM_JS(int, velmora_render_drawing, (const char* file, int width, int height, unsigned char* pixels), {
    const drawing = Module.velmoraDrawings && Module.velmoraDrawings.get(UTF8ToString(file));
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
