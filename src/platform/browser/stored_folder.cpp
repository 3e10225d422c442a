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
    // What the folder holds, by name, time and size: the same as when last stored means nothing to store.
    const contents = path => {
        let found = "";
        for (const name of FS.readdir(path)) {
            if (name === "." || name === "..") continue;
            const entry = path + "/" + name;
            const stat = FS.stat(entry);
            found += entry + ":" + stat.mtime.getTime() + ":" + stat.size + "\n";
            if (FS.isDir(stat.mode)) found += contents(entry);
        }
        return found;
    };
    let stored = null;
    let storing = false;
    let again = false;
    // A change made while the folder is being stored may have come too late for it, so one more round follows.
    const store = () => {
        if (storing) {
            again = true;
            return;
        }
        const now = contents(folder);
        if (now === stored) return;
        storing = true;
        FS.syncfs(false, error => {
            storing = false;
            stored = error ? null : now;
            if (error) console.warn("Storing the profile failed: " + error);
            if (again) {
                again = false;
                store();
            }
        });
    };
    FS.syncfs(true, error => {
        if (error) console.warn("Reading the stored profile failed: " + error);
        else stored = contents(folder);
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
