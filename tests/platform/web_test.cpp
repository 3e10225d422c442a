#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/plugins/plugin_network.h"
#include "support/fakes/asset_root.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "support/trace_log.h"

namespace velmora {
namespace {

QByteArray pngOfSize(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    QBuffer buffer;
    image.save(&buffer, "png");
    return buffer.data();
}

TEST(Web, OnlyWebAddressesAreOpenedAndOnlySaneRasterPicturesDecoded) {
    test::ManualClock clock;
    test::FakeWeb web(clock);
    for (const char* address : {"file:///etc/passwd", "rules_bj_online", "/indexen.php", "https://a.test/x"}) {
        web.openPage(address);
    }
    EXPECT_EQ(web.opened, QStringList{"https://a.test/x"});

    web.site = {{"http://a.test/good", pngOfSize(3, 2)},
                {"http://a.test/huge", pngOfSize(5000, 2)},
                {"http://a.test/drawing", R"(<svg width="2" height="2"/>)"}};
    const Lifetime owner;
    QList<QSize> sizes;
    for (const QString name : {"good", "huge", "drawing", "absent"}) {
        web.fetchPicture("http://a.test/" + name, owner, [&](const QImage& image) { sizes << image.size(); });
    }
    clock.advance(1s);
    EXPECT_EQ(sizes, (QList<QSize>{{3, 2}, {0, 0}, {0, 0}, {0, 0}}));
}

TEST(Web, ADownloadIsBoundedAndFollowsNoRedirectToAFile) {
    const std::pair<QByteArray, std::optional<QByteArray>> cases[]{
        {"HTTP/1.0 200 OK\r\n\r\nhello", "hello"},
        {"HTTP/1.0 200 OK\r\n\r\n" + QByteArray(101, 'x'), std::nullopt},
        {"HTTP/1.0 404 Not Found\r\n\r\nsorry", std::nullopt},
        {"HTTP/1.0 302 Found\r\nLocation: file:///etc/hostname\r\n\r\n", std::nullopt},
    };
    for (const auto& [answer, expected] : cases) {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
                socket->write(answer);
                socket->disconnectFromHost();
            });
        });

        PluginNetwork web(test::assetRoot() + "/extensions/Network.so");
        const Lifetime owner;
        bool answered = false;
        web.fetch(QString("http://127.0.0.1:%1/").arg(server.serverPort()), 100, owner, [&](auto body) {
            EXPECT_EQ(body, expected);
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 60'000));
    }
}

TEST(Web, WithoutTheNetworkPluginDownloadsAndConnectionsFailLaterAndItSaysSoOnce) {
    const test::TraceLog log;
    PluginNetwork network(test::assetRoot() + "/extensions/none-such.so");
    const Lifetime owner;
    int answers = 0;
    ASSERT_TRUE(network.fetch("http://a.test/", 100, owner, [&](const std::optional<QByteArray>& body) {
        EXPECT_EQ(body, std::nullopt);
        ++answers;
    }));
    int failures = 0;
    const auto socket = network.connect("a.test", 80, {}, {.connected = [] { FAIL(); }, .failed = [&] { ++failures; }});
    auto dropped = network.connect("a.test", 80, {}, {.failed = [] { FAIL(); }});
    dropped.reset();
    EXPECT_EQ(answers + failures, 0);

    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 1 && failures == 1; }, 60'000));
    QTest::qWait(10);
    EXPECT_EQ(answers + failures, 2);
    EXPECT_EQ(log.errors.size(), 1);
}

}  // namespace
}  // namespace velmora
