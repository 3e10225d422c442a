#include "platform/pointer.h"

#include <QScreen>
#include <QWidget>

#include <emscripten.h>

#include "platform/assets.h"

// Qt draws no picture as the pointer in a browser, so the page's own cursor shows the drawing, which the browser
// loads from the page's server like any other. A style sheet of its own holds it: Qt sets the canvas's own cursor
// whenever a control under the pointer has one, and would otherwise put its arrow back.

// clang-format off
EM_JS(void, velmora_show_pointer, (const char* screen, const char* path, int x, int y), {
    const canvas = document.getElementById(UTF8ToString(screen));
    if (!canvas) return;
    let sheet = document.getElementById("velmora-pointer");
    if (!sheet) {
        sheet = document.createElement("style");
        sheet.id = "velmora-pointer";
        document.head.appendChild(sheet);
    }
    const file = UTF8ToString(path);
    // The page serves the asset root's files below velmora/.
    const address = file.replace(new RegExp("^.*?/lib/velmora/"), "velmora/");
    const rule = "cursor: url(\"" + address + "\") " + x + " " + y + ", auto !important;";
    sheet.textContent = file ? "#" + CSS.escape(canvas.id) + " { " + rule + " }" : "";
});
// clang-format on

namespace velmora {
namespace {

QByteArray screenOf(const QWidget& surface) {
    return surface.screen() ? surface.screen()->name().toUtf8() : QByteArray();
}

}  // namespace

bool showPicturePointer(QWidget& surface, Assets& assets, const QString& path, QPoint hotSpot) {
    const auto file = assets.resolve(path);
    if (!file || assets.size(path).isEmpty()) return false;
    velmora_show_pointer(screenOf(surface).constData(), file->toUtf8().constData(), hotSpot.x(), hotSpot.y());
    return true;
}

void showSystemPointer(QWidget& surface) {
    velmora_show_pointer(screenOf(surface).constData(), "", 0, 0);
    surface.setCursor(Qt::ArrowCursor);
}

}  // namespace velmora
