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
    const root = FS.lookupPath(folder).node.mount.mountpoint;
    const kFolder = "folder";
    // What the folder holds, by name, time and size: the same as when last stored means nothing to store.
    const listing = path => {
        let found = "";
        for (const name of FS.readdir(path)) {
            if (name === "." || name === "..") continue;
            const entry = path + "/" + name;
            const stat = FS.stat(entry);
            found += entry + ":" + stat.mtime.getTime() + ":" + stat.size + "\n";
            if (FS.isDir(stat.mode)) found += listing(entry);
        }
        return found;
    };
    // Each entry of the folder by its path: a file's bytes, or kFolder.
    const entries = (path, found = new Map()) => {
        for (const name of FS.readdir(path)) {
            if (name === "." || name === "..") continue;
            const entry = path + "/" + name;
            const isFolder = FS.isDir(FS.stat(entry).mode);
            found.set(entry, isFolder ? kFolder : FS.readFile(entry));
            if (isFolder) entries(entry, found);
        }
        return found;
    };
    const same = (a, b) => a === b || (a instanceof Uint8Array && b instanceof Uint8Array && a.length === b.length &&
                                       a.every((byte, i) => byte === b[i]));
    const objectIn = bytes => {
        if (!(bytes instanceof Uint8Array)) return null;
        try {
            const value = JSON.parse(new TextDecoder().decode(bytes));
            return value !== null && typeof value === "object" && !Array.isArray(value) ? value : null;
        } catch (error) {
            return null;
        }
    };
    // A file of one JSON object that two pages changed keeps, key by key, the value that either changed.
    const merged = (base, ours, theirs) => {
        const o = objectIn(ours);
        const t = objectIn(theirs);
        const b = base === undefined ? {} : objectIn(base);
        if (!o || !t || !b) return ours;
        const result = {};
        for (const key of new Set([...Object.keys(t), ...Object.keys(o)])) {
            const value = JSON.stringify(o[key]) !== JSON.stringify(b[key]) ? o[key] : t[key];
            if (value !== undefined) result[key] = value;
        }
        return new TextEncoder().encode(JSON.stringify(result, null, 4) + "\n");
    };
    // From what the folder held when this page last stored it or took it in: the side that changed an entry wins.
    const resolved = (base, ours, theirs) => {
        if (same(ours, base)) return theirs;
        if (same(theirs, base) || same(theirs, ours)) return ours;
        if (ours instanceof Uint8Array && theirs instanceof Uint8Array) return merged(base, ours, theirs);
        return ours;
    };

    // What the browser's storage keeps of an entry of the folder.
    const record = (path, value) => {
        const stat = FS.stat(path);
        return value === kFolder ? {timestamp: stat.mtime, mode: stat.mode}
                                 : {timestamp: stat.mtime, mode: stat.mode, contents: value};
    };
    // Writes what other pages stored into the folder: no change of this page's to store.
    let takingIn = false;
    const takeIn = change => {
        takingIn = true;
        try {
            change();
        } finally {
            takingIn = false;
        }
    };

    let base = new Map();
    // The transaction of the store under way, and what it ends with when it gives way to a write before the page goes.
    let merging = null;
    const kGaveWay = "gave way";
    // Takes in what other pages stored since, keeps this page's own changes, and stores the result, in one
    // transaction: so that two pages that store at once take their turns rather than write over each other.
    // `done` learns of any error, whether anything was stored, and the listing of what was.
    const synchronise = done => IDBFS.getDB(root, (error, db) => {
        if (error) return done(error);
        let transaction;
        try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        } catch (error) {
            return done(error);
        }
        merging = transaction;
        const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        const theirs = new Map();
        let result = null;
        let wrote = false;
        let snapshot = null;
        let ended = false;
        const end = error => {
            if (ended) return;
            ended = true;
            if (merging === transaction) merging = null;
            if (!error) base = result;
            done(error, wrote, snapshot);
        };
        transaction.oncomplete = () => end(null);
        transaction.onerror = event => {
            event.preventDefault();
            end(transaction.error || "the transaction failed");
        };
        transaction.onabort = () => end(transaction.gaveWay ? kGaveWay : transaction.error || "the transaction was aborted");
        files.openCursor().onsuccess = event => {
            const cursor = event.target.result;
            if (cursor) {
                const entry = cursor.value;
                theirs.set(cursor.primaryKey, FS.isDir(entry.mode) ? kFolder : new Uint8Array(entry.contents));
                cursor.continue();
                return;
            }
            const ours = entries(root);
            result = new Map();
            const removed = [];
            for (const path of [...new Set([...base.keys(), ...ours.keys(), ...theirs.keys()])].sort()) {
                const value = resolved(base.get(path), ours.get(path), theirs.get(path));
                if (value === undefined) {
                    if (ours.has(path)) removed.push(path);
                    if (theirs.has(path)) files.delete(path);
                    wrote = wrote || theirs.has(path);
                    continue;
                }
                result.set(path, value);
                if (!same(value, ours.get(path))) {
                    takeIn(() => (value === kFolder ? FS.mkdirTree(path) : FS.writeFile(path, value)));
                }
                if (same(value, theirs.get(path))) continue;
                files.put(record(path, value), path);
                wrote = true;
            }
            for (const path of removed.reverse()) {
                takeIn(() => (FS.isDir(FS.stat(path).mode) ? FS.rmdir(path) : FS.unlink(path)));
            }
            snapshot = listing(root);
        };
    });

    const pages = typeof BroadcastChannel === "function" ? new BroadcastChannel("velmora-folder:" + root) : null;
    let stored = null;
    let storing = false;
    let again = false;
    // Stores the folder if it changed; `always` also takes in what another page stored.
    const store = always => {
        if (storing) {
            again = true;
            return;
        }
        if (listing(root) === stored && !always) return;
        storing = true;
        synchronise((error, wrote, snapshot) => {
            storing = false;
            // A change made meanwhile shows as a listing that differs from this one.
            stored = error ? null : snapshot;
            if (error && error !== kGaveWay) console.warn("Storing the profile failed: " + error);
            else if (wrote && pages) pages.postMessage("stored");
            if (again) {
                again = false;
                store(true);
            }
        });
    };
    // When the page is hidden or left, what waits is written at once, in a transaction begun and committed before it
    // goes: a store, which first reads what the other pages stored, would not end in time. So what another page
    // stored of a file that this one changed since they last agreed is written over; the other page takes this one's
    // in as it hears of it.
    const storeBeforeGoing = () => {
        const snapshot = listing(root);
        const db = IDBFS.dbs[root];
        if ((snapshot === stored && !storing) || !db) return;
        // A store under way would hold this write back until its reads were answered, which a page that goes may never
        // hear: it gives way.
        if (merging) {
            merging.gaveWay = true;
            try {
                merging.abort();
            } catch (error) {
                // It has ended meanwhile.
            }
        }
        let transaction;
        try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        } catch (error) {
            return console.warn("Storing the profile failed: " + error);
        }
        const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        const ours = entries(root);
        const gone = [...base.keys()].filter(path => !ours.has(path));
        // No destructuring in a loop's head: the optimiser of the page's build drops it.
        ours.forEach((value, path) => {
            if (!same(value, base.get(path))) files.put(record(path, value), path);
        });
        for (const path of gone) files.delete(path);
        transaction.oncomplete = () => {
            ours.forEach((value, path) => base.set(path, value));
            for (const path of gone) base.delete(path);
            stored = snapshot;
            if (pages) pages.postMessage("stored");
        };
        transaction.onerror = event => {
            event.preventDefault();
            console.warn("Storing the profile failed: " + transaction.error);
        };
        if (transaction.commit) transaction.commit();
    };

    // A change that the program makes to the folder is stored as soon as the task that made it is over, rather than at
    // the timer's next round: a reload or a close that follows at once finds it stored. A file is written once it is
    // closed; the timer still finds any change that these miss.
    const inFolder = path => typeof path === "string" && (path === root || path.startsWith(root + "/"));
    let storingSoon = false;
    const storeSoon = () => {
        if (storingSoon || takingIn) return;
        storingSoon = true;
        queueMicrotask(() => {
            storingSoon = false;
            store();
        });
    };
    const watch = (name, changes) => {
        const call = FS[name];
        FS[name] = (...args) => {
            const result = call(...args);
            if (changes(...args)) storeSoon();
            return result;
        };
    };
    const kAccessMode = 3;
    const kReadOnly = 0;

    FS.syncfs(true, error => {
        if (error) console.warn("Reading the stored profile failed: " + error);
        else {
            stored = listing(root);
            base = entries(root);
        }
        watch("close", stream => (stream.flags & kAccessMode) !== kReadOnly && inFolder(stream.path));
        for (const name of ["rename", "unlink", "rmdir", "mkdir"]) watch(name, (...paths) => paths.some(inFolder));
        setInterval(store, 1000);
        if (pages) pages.onmessage = () => store(true);
        document.addEventListener("visibilitychange", () => { if (document.hidden) storeBeforeGoing(); });
        window.addEventListener("pagehide", storeBeforeGoing);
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
