// Whatever a server sends, the client must stay alive and usable.
//
// An input's first line is a game's title and a role: "Ludo,Watch". Of the other lines, one that begins with "@" lets
// a second pass and answers the window on top; any other is sent to the client.

#include <QApplication>

#include "shell/module_loader.h"
#include "support/fakes/asset_root.h"
#include "support/soak/random_input.h"

namespace velmora::test {
namespace {

constexpr int kMostSeconds = 60;

struct Run {
    Run(const GameTitle& game, TableRole role) {
        app.view.setUpdatesEnabled(false);
        app.session.connectToServer("ann", "secret", "Server1");
        device.server.accept();
        app.host.InitOnlineGame({.game = game, .role = role, .owner = "bob", .ownName = "ann"});
        client.awaitGame();
        if (role == TableRole::Create) {
            app.kit.windows.removeAllWindows();
            app.tableStart.StartOnlineGame({{"", "bob"}});
        }
    }

    void letASecondPass() {
        if (++seconds > kMostSeconds) return;
        clock.advance(1s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (WindowBasic* top = client.top(); top && top->hideState()) top->killWindow();
    }

    // Until the connection ends, the client may rightly be waiting for the server.
    void finish() {
        device.server.close();
        clock.advance(1s);
        device.server.refuse();
        if (!hasAWayOn(app)) qFatal("the user has no way on");
    }

    ManualClock clock;
    Device device{clock};
    TestClient client{device, testConfiguration()};
    Main& app = client.app;
    int seconds = 0;
};

bool hasModule(const GameTitle& title) {
    return protocol::gameLetters(title.title) != nullptr;
}

}  // namespace
}  // namespace velmora::test

using namespace velmora;

// Fontconfig keeps offsets in place of pointers, so what it still holds looks lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int programNameOnly = 1;
    static const auto* application = new QApplication(programNameOnly, *argv);

    // libFuzzer follows only the libraries that are loaded when it starts.
    for (const GameTitle& title : gameTitles()) {
        if (test::hasModule(title)) loadGamePlugin(test::assetRoot(), *chooseModule(title.createCode, title.variant));
    }
    return application ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArrayList lines = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n');
    const QStringList table = QString::fromUtf8(lines.takeFirst()).split(u',');
    const GameTitle* game = findTitle(table.front());
    const auto role = QStringList{"Create", "Join", "Watch"}.indexOf(table.back());
    if (!game || !test::hasModule(*game) || role < 0) return -1;

    test::Run run(*game, static_cast<TableRole>(role));
    for (const QByteArray& line : lines) line.startsWith('@') ? run.letASecondPass() : run.device.server.deliver(line);
    run.finish();
    return 0;
}
