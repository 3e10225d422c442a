#include <QBuffer>

#include <gmock/gmock.h>

#include "support/client/test_client.h"
#include "support/printers.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

struct BannersTest : testing::Test {
    BannersTest() {
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer png;
        picture.save(&png, "png");
        device.web.site["https://velmora.test/adv/banners/a%20b.png"] = png.data();
    }

    void serverSends(const QByteArray& messages) {
        client->app.connector.connectToServ({"host", 1}, {});
        device.server.accept();
        device.server.deliver(messages);
        // Closing comes before the clock moves, so timed work runs with the session over and the
        // next call can connect anew.
        client->app.session.disconnectToServ();
        clock.advance(1s);
    }

    std::vector<QPointF> shown() {
        std::vector<QPointF> places;
        for (const QGraphicsItem* item : client->app.kit.stage.scene().items(Qt::AscendingOrder)) {
            if (Stage::layerOf(item) == Layer::Banners) places.push_back(item->pos());
        }
        return places;
    }

    ManualClock clock;
    Device device{clock};
    std::optional<TestClient> client{std::in_place, device, testConfiguration()};
};

TEST_F(BannersTest, AreStoredLoadedPlacedPressedAndRemoved) {
    serverSends(
        "Q|a b.png|0|https://shop.test/|10|20|all|"
        "Q|a b.png|1|https://bg.test/|1|1|Bulgarian|"
        "Q|missing.png|2|https://shop.test/|1|1|all|"
        "Q|../a b.png|3|https://shop.test/|1|1|all|"
        "Q|a b.png|x1|https://shop.test/|1|1|all|"
        "Q|a b.png|12|file:///etc/passwd|300|40|English|");
    // Both places lie 60 below the y that was sent: 20 becomes 80 and 40 becomes 100.
    EXPECT_THAT(shown(), ElementsAre(QPointF(10, 80), QPointF(300, 100)));
    EXPECT_EQ(device.web.fetched.size(), 4);

    client.emplace(device, testConfiguration());
    clock.advance(1s);
    // This lands on the 100 by 50 picture at (300, 100), whose address is a file: one, and must
    // open nothing.
    client->user().click(QPointF(320, 110));
    client->user().moveTo({20, 90});
    client->user().click(QPointF(20, 90));
    EXPECT_THAT(device.web.opened, ElementsAre("https://shop.test/"));
    EXPECT_EQ(client->app.cursors.currentCursor(), Cursor::Hand);

    serverSends("Q|-|1|end|0|0|all|");
    EXPECT_THAT(shown(), ElementsAre(QPointF(10, 80)));
    client->app.game.loaded();
    EXPECT_THAT(shown(), ElementsAre());
    // The pointer has not moved since the press; the banner's going must itself bring the arrow
    // back.
    EXPECT_EQ(client->app.cursors.currentCursor(), Cursor::Arrow);
}

TEST_F(BannersTest, APageThatHidesThemFetchesNone) {
    Configuration configuration = testConfiguration();
    configuration.launch.banners = false;
    client.emplace(device, configuration);
    serverSends("Q|a b.png|0|https://shop.test/|10|20|all|");
    EXPECT_THAT(device.web.fetched, ElementsAre());
}

}  // namespace
}  // namespace velmora::test
