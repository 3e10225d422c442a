#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "probe/probe.h"
#include "support/client/test_client.h"
#include "support/fakes/asset_root.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora::test {

/// A client in an installation of its own, where the probe stands in for Belote, Schnapsen and Bridge.
struct Shell : testing::Test {
    Shell() {
        for (const QString folder : {"files", "icons", "lngs", "Sound"}) {
            QFile::link(assetRoot() + '/' + folder, home.filePath(folder));
        }
        for (const QString module : {"Belot/Belot4", "Santase/Santase", "Bridge/Bridge"}) {
            const QFileInfo file(home.filePath("games/456/" + module + ".so"));
            QDir().mkpath(file.path());
            QFile::link(assetRoot() + "-tests/probe.so", file.filePath());
        }
    }

    TestClient& start(Platform platform = Platform::Web) {
        Configuration configuration = testConfiguration(platform);
        configuration.assetRoot = home.path();
        if (screen) configuration.stageSize = *screen;
        configuration.launch = launch;
        configuration.deviceLanguage = deviceLanguage;
        configuration.build.single_game = singleGame;
        configuration.build.test = testBuild;
        configuration.deployment.advConfigURL = advConfigURL;
        configuration.deployment.domain = site;
        configuration.deployment.serverTls = serverTls;
        client.reset();
        return client.emplace(device, configuration);
    }

    Main& app() { return client->app; }
    Probe& probe() { return static_cast<Probe&>(*app().game.module()); }

    Probe& playOffline(const QString& code = "Belot4") {
        client->startGame(code);
        probe().calls.clear();
        return probe();
    }

    /// Logs "ann" in and takes her to a table; what she sends from then on is in `device.server`.
    Probe& playOnline(const QString& title, TableRole role, const QString& room = "General Room") {
        app().connector.connectToServ({"host", 1}, {});
        device.server.accept();
        app().host.InitOnlineGame({*findTitle(title), role, "bob", "p|w", true, room, "ann", 50});
        client->awaitGame();
        return probe();
    }

    QTemporaryDir home;
    /// The phone's screen or the web's window; the platform's usual one when unset.
    std::optional<QSize> screen;
    LaunchParameters launch;
    QString deviceLanguage = "en";
    QString singleGame;
    bool testBuild = false;
    QString advConfigURL;
    QString site = "https://velmora.test";
    bool serverTls = false;
    TraceLog log;
    ManualClock clock;
    Device device{clock};
    std::optional<TestClient> client;
};

}  // namespace velmora::test
