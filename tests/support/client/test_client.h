#pragma once

#include "shell/main.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/fake_transport.h"
#include "support/manual_clock.h"
#include "support/ui/stage_user.h"

namespace velmora::test {

/// This build's assets and the site "https://velmora.test", at the platform's usual size.
Configuration testConfiguration(Platform platform = Platform::Web);

/// The world around one client, faked. Set it up before the client starts, or keep it to start another on it.
struct Device {
    explicit Device(ManualClock& clock, std::uint64_t seed = 1) : clock(clock), random(seed) {}

    Backends backends() { return {clock, random, profile, keyStore, audio, web, *transport, hostingPage}; }

    ManualClock& clock;
    Random random;
    ProfileStore profile;
    FakeKeyStore keyStore{clock};
    FakeAudio audio;
    FakeWeb web{clock};
    FakeHostingPage hostingPage;
    FakeTransport server;
    Transport* transport = &server;  ///< Point it elsewhere to reach a real server.
};

/// The whole real client on a faked device, and a user to work it. A test that loads a game NEEDS its plugin.
class TestClient {
public:
    TestClient(Device& device, Configuration configuration);

    Device& device;
    Main app;

    /// The view is shown only once a user is asked for, so that a soak paints nothing.
    StageUser& user();

    /// The window on top, or null.
    WindowBasic* top() { return app.kit.windows.stack().activeElement(); }

    /// The ids of the open windows, the lowest first.
    QStringList openWindows();

    /// Clicks the top window's button that has the text of this language key. Throws if there is none.
    void click(const QString& key);

    /// Opens a menu and presses an item, both by their English names.
    void chooseMenuItem(const QString& menu, const QString& item);

    /// Where a point of the table is on the stage.
    QPointF onTable(QPointF point) const;

    /// Starts a game against the computer and waits until it runs. Throws if it does not.
    GameModule& startGame(const QString& code, std::optional<int> variant = {});

    /// Waits for the game that is being loaded. Throws if it does not come to run.
    GameModule& awaitGame();

private:
    std::optional<StageUser> user_;
};

}  // namespace velmora::test
