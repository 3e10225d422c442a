#pragma once

#include <QCoreApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/build_switches.h"
#include "platform/hosting_page.h"

namespace velmora {

/// The program's own window, standing in for the web page or the phone.
class DesktopPage final : public HostingPage {
public:
    explicit DesktopPage(Platform platform) : platform_(platform) {}

    /// The size asked for: the window is shown within the screen, and shows the stage whole.
    static QSize stageSize(Platform /*platform*/, QSize asked) { return asked; }

    /// Shows the window, within the screen. No page asks where the stage stands in it.
    void embed(QWidget& window, const StagePlaces& /*places*/) {
        window_ = &window;
        window.resize(window.size().boundedTo(window.screen()->availableSize()));
        window.show();
    }

    /// The program ends with its window, and asks nothing before.
    void whenLeft(const std::function<void()>& /*leave*/) {}
    void setGameInPlay(bool /*inPlay*/) {}

    /// Everything is at hand already.
    void keepForOffline(const QStringList& /*voiceFolders*/) {}

    bool resizeWindow(ScreenMode mode) override {
        if (platform_ != Platform::Web || !window_) return false;
        window_->resize(mode == ScreenMode::Large1024x768 ? QSize(1024, 768) : QSize(800, 600));
        return true;
    }

    void CloseWindow() override { exitApp(); }
    void exitApp() override { QCoreApplication::exit(); }

private:
    Platform platform_;
    QWidget* window_ = nullptr;
};

}  // namespace velmora
