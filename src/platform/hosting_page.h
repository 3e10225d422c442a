#pragma once

#include <QByteArray>
#include <functional>

namespace velmora {

/// The sizes that the page can be asked for, with the numbers that it and the profile know them by.
enum class ScreenMode { Small800x600 = 0, Large1024x768 = 1 };

/// Where the stage and what lies on it stand in the app's window, as JSON, for a page that asks.
using StagePlaces = std::function<QByteArray()>;

/// What the app lives in: the web page that embeds it, or the phone.
class HostingPage {
public:
    virtual ~HostingPage() = default;

    /// False if no page embeds the app.
    virtual bool resizeWindow(ScreenMode mode) = 0;

    /// Asks the page to close the window that it shows the app in.
    virtual void CloseWindow() = 0;

    /// Ends the app, as a phone app ends itself.
    virtual void exitApp() = 0;
};

}  // namespace velmora
