#pragma once

// The one place that chooses the back ends of the platform that the program is built for.

#include <QString>
#include <QStringList>
#include <functional>
#include <iostream>
#include <string>

#ifdef __EMSCRIPTEN__
#include "platform/browser/browser_page.h"
#include "platform/browser/no_key_store.h"
#include "platform/browser/page_typing.h"
#include "platform/browser/start_messages.h"
#include "platform/browser/stored_folder.h"
#else
#include "app/desktop_page.h"
#include "platform/desktop/system_key_store.h"
#endif

namespace velmora {

#ifdef __EMSCRIPTEN__

using PlatformPage = BrowserPage;
using PlatformKeyStore = NoKeyStore;

/// The page always has its canvas.
inline bool canOpenWindow() {
    return true;
}

/// Before the application exists: the fields take what the page's own text element is typed.
inline void prepareApplication() {
    usePageTyping();
}

/// Once the profile is back from the browser's storage.
inline void whenReady(const QString& /*assetRoot*/, const QString& profileFolder, std::function<void()> ready) {
    keepFolder(profileFolder, std::move(ready));
}

#else

using PlatformPage = DesktopPage;
using PlatformKeyStore = SystemKeyStore;

inline bool canOpenWindow() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

/// The system's own input methods serve the fields as they are.
inline void prepareApplication() {}

/// Calls `ready` once the program can start: here, at once.
inline void whenReady(const QString&, const QString&, const std::function<void()>& ready) {
    ready();
}

/// What --help and --version answer.
inline void showAnswer(const std::string& text) {
    std::cout << text;
}

/// Why the program cannot start; `usage` if the user can mend it on the command line.
inline void showStartFailure(const std::string& why, bool usage, const QStringList& /*faulty*/) {
    std::cerr << "velmora: " << why << (usage ? "\nTry 'velmora --help'.\n" : "\n");
}

#endif

}  // namespace velmora
