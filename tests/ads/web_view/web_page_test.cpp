/*
 * Runs the application with the web plugin against a small HTTP server on loopback, and checks
 * that an advertisement page appears when a game is loaded and goes away again. Two kinds of time
 * are at work: the page and its requests need the real event loop, which traced() runs, while the
 * application's timers move only with the ManualClock.
 */
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/plugins/plugin_network.h"
#include "support/client/test_client.h"
#include "support/fakes/asset_root.h"
#include "support/trace_log.h"

// The browser engine never frees what it sets up.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

// It also deletes some of its own objects with the size of their base class.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

namespace velmora::test {
namespace {

// This must be said before the application exists.
const bool kSharesContexts = (QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts), true);

/// A web site on loopback: the settings at /config, and the page at every other path.
class Site : public QTcpServer {
public:
    explicit Site(const QByteArray& page) {
        // With no port given the system picks a free one, so address() is of use only after this
        // call.
        listen(QHostAddress::LocalHost);
        const QByteArray settings =
            "adv.by.url.enable=true\r\nfirst.deal.adv.enable=true\r\n"
            "adv.user.agent=Tester\r\nadv.url=" +
            address("/page").toUtf8();
        // The settings and the page are captured by value, because connections arrive after the
        // constructor's locals are gone.
        connect(this, &QTcpServer::newConnection, [=, this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, [=, this] {
                const QByteArray request = socket->readAll();
                requests += request;
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n");
                socket->write(request.startsWith("GET /config") ? settings : page);
                // The reply states no length, so closing the connection is what tells the browser
                // that the body has ended.
                socket->disconnectFromHost();
            });
        });
    }

    QString address(const QString& path) const { return "http://127.0.0.1:" + QString::number(serverPort()) + path; }

    QByteArray requests;
};

struct WebPage : testing::Test {
    WebPage() {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        // Chromium refuses to start as root with its sandbox on.
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    bool traced(const QString& text) {
        return QTest::qWaitFor([&] { return !log.lines.filter(text).isEmpty(); }, 60'000);
    }

    void dealWithAdvertisement(const Site& site) {
        Configuration configuration = testConfiguration();
        configuration.deployment.advConfigURL = site.address("/config");
        app.emplace(configuration, Backends{clock, device.random, device.profile, device.keyStore, device.audio, web,
                                            device.server, device.hostingPage});
        app->view.show();
        // The settings come over a real socket, so they are awaited in real time before the clock
        // is moved.
        ASSERT_TRUE(traced("adv.url"));
        clock.advance(2500ms);
        app->host.loadGame("Belote", 4);
        ASSERT_TRUE(clock.advanceUntil([&] { return pageOnShow(); }));
    }

    QWidget* pageOnShow() {
        for (QWidget* child : app->view.findChildren<QWidget*>()) {
            // The class is matched by name, which spares this test the WebEngine headers.
            if (child->inherits("QWebEngineView") && child->isVisible()) return child;
        }
        return nullptr;
    }

    TraceLog log;
    ManualClock clock;
    Device device{clock};
    PluginNetwork web{test::assetRoot() + "/extensions/Network.so"};
    // Empty until the site's address is known, and declared last so that it is destroyed before
    // the backends it uses.
    std::optional<Main> app;
};

TEST_F(WebPage, ShowsAtADealsStartAndClosesItselfWhileTheGameGoesOn) {
    // Nothing in the page calls diplayAlert, so a message to close can come only if the
    // application calls it. The jump to a mailto: address must leave a trace with the address
    // masked.
    const Site site(
        "<script>function diplayAlert(text) { Velmora.send('closeWebView(' + text + ')'); }"
        "onload = () => location.href = 'mailto:someone@example.org';</script>");
    ASSERT_NO_FATAL_FAILURE(dealWithAdvertisement(site));
    EXPECT_TRUE(clock.advanceUntil([&] { return app->kit.windows.getWindow("NaddavaneBelotWindow"); }));

    EXPECT_TRUE(traced("mailto:*****"));
    EXPECT_FALSE(pageOnShow());
    // The name and the number given to loadGame are joined, "Belote" and 4 making Belote4.
    EXPECT_TRUE(site.requests.contains("APP_NAME=Belote4"));
    EXPECT_TRUE(site.requests.contains("User-Agent: Tester"));
}

TEST_F(WebPage, ThatOffersNoWayOutIsClosedByEsc) {
    const Site site("Buy now");
    ASSERT_NO_FATAL_FAILURE(dealWithAdvertisement(site));
    ASSERT_TRUE(traced("onPageFinished"));
    // The key goes to the native window, as a real one would, so it takes its usual way to
    // whatever has the focus.
    QTest::keyClick(app->view.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(pageOnShow());
}

}  // namespace
}  // namespace velmora::test
