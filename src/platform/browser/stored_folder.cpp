#include "platform/browser/stored_folder.h"

#include <QTimer>

#include <emscripten.h>

namespace {

std::function<void()> whenRestored;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmoraFolderRestored() {
    QTimer::singleShot(0, [ready = std::exchange(whenRestored, {})] {
        if (ready) ready();
    });
}

// clang-format off
EM_JS(void, velmora_keep_folder, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        console.warn("No browser storage: " + error);
        setTimeout(() => Module._velmoraFolderRestored(), 0);
        return;
    }
    let storing = false;
    const store = () => {
        if (storing) return;
        storing = true;
        FS.syncfs(false, error => {
            storing = false;
            if (error) console.warn("Storing the profile failed: " + error);
        });
    };
    FS.syncfs(true, error => {
        if (error) console.warn("Reading the stored profile failed: " + error);
        setInterval(store, 1000);
        document.addEventListener("visibilitychange", () => { if (document.hidden) store(); });
        window.addEventListener("pagehide", store);
        Module._velmoraFolderRestored();
    });
});
// clang-format on

namespace velmora {

void keepFolder(const QString& folder, std::function<void()> ready) {
    whenRestored = std::move(ready);
    velmora_keep_folder(folder.toUtf8().constData());
}

}  // namespace velmora
