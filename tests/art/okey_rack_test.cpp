/*
 * Checks the drawn Okey rack against the layout code, tile by tile, through the lightness of
 * pixels near each tile's foot. OpenRack renders the picture enlarged but takes points in the
 * rack's own units.
 */
#include <gmock/gmock.h>

#include "games/okey/view/layout.h"
#include "platform/assets.h"
#include "support/fakes/asset_root.h"

namespace velmora::okey {
namespace {

constexpr int kZoom = 4;

class OpenRack {
public:
    explicit OpenRack(Assets& assets) {
        const QString path = "files/Okey/board.gif";
        size_ = assets.size(path);
        image_ = assets.picture(path, (size_ * kZoom).toSize()).toImage();
    }

    QRectF area() const { return {{}, size_}; }

    int lightnessAt(QPointF point) const { return image_.pixelColor((point * kZoom).toPoint()).lightness(); }

private:
    QSizeF size_;
    QImage image_;
};

// The layout puts the tiles by numbers of its own; the drawing of the rack must have its ledges just there.
TEST(OkeyRack, HasALedgeUnderEveryTileThatTheLayoutPutsOnIt) {
    Assets assets(test::assetRoot());
    const OpenRack rack(assets);
    for (const Row row : {Row::Upper, Row::Lower}) {
        for (int column = 0; column < kColumns; ++column) {
            // The tile has exactly the corner that the layout gives it, so a change to either the
            // layout or the picture shows up here.
            const QRectF tile(BoardRect({row, column}, {}), kTileSize);
            SCOPED_TRACE(testing::Message() << "row " << static_cast<int>(row) << ", column " << column);
            EXPECT_TRUE(rack.area().contains(tile));

            const QPointF foot(tile.center().x(), tile.bottom());
            const int behind = rack.lightnessAt(foot - QPointF(0, 2));
            const int under = rack.lightnessAt(foot + QPointF(0, 2));
            // The ledge must be more than 30 of 255 lighter than the rack behind the tile, which
            // keeps mere grain in the drawing from passing.
            EXPECT_GT(under, behind + 30) << "the tile stands on nothing";
        }
    }
}

}  // namespace
}  // namespace velmora::okey
