/*
 * Compares the drawn Ludo boards with the coordinates in the rules' geometry, by looking at the
 * colours of single pixels. Board renders one picture enlarged and translates rule coordinates
 * into its pixels. One test measures whether each pawn's place is the centre of its square, the
 * other whether the squares have the colour of the seat they belong to.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "games/ludo/rules/geometry.h"
#include "platform/assets.h"
#include "support/fakes/asset_root.h"

namespace velmora::ludo {
namespace {

// Four pixels to a unit, so a 0.25 step in reaches() is one pixel long.
constexpr int kZoom = 4;
constexpr double kClearOfArrows = 9;  // Nearer to its centre, a square may have an arrow on it.

class Board {
public:
    Board(Assets& assets, int ownColour) {
        const QString path = QString("files/nssc/board%1.gif").arg(ownColour);
        image_ = assets.picture(path, assets.size(path).toSize() * kZoom).toImage();
    }

    // A point 10 right of and 10 below the corner is read, with the default offset, at (19, 10)
    // times 4, which is pixel (76, 40).
    QColor colourAt(Point point, QPointF offset = {kClearOfArrows, 0}) const {
        return image_.pixelColor(
            ((QPointF(point.x - kBoardCorner.x, point.y - kBoardCorner.y) + offset) * kZoom).toPoint());
    }

    /// How far the colour around a point reaches along each diagonal.
    std::vector<double> reaches(Point point) const {
        std::vector<double> found;
        for (const QPointF diagonal : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1)}) {
            // Dividing by the root of two makes the reach a length along the diagonal: 10 means
            // about 7.07 each way. The walk ends at the first other colour, or at 20.
            double reach = kClearOfArrows;
            while (reach < 20 && colourAt(point, diagonal * reach / std::sqrt(2)) == colourAt(point)) reach += 0.25;
            found.push_back(reach);
        }
        return found;
    }

private:
    QImage image_;
};

TEST(LudoBoard, HasASquareCentredOnEveryPlaceOfAPawn) {
    std::vector<Point> places(pplace.begin(), pplace.end());
    for (const Seat seat : allSeats(4)) {
        places.insert(places.end(), pplacef[seat].begin(), pplacef[seat].end());
        places.insert(places.end(), pplaceb[seat].begin(), pplaceb[seat].end());
    }

    Assets assets(test::assetRoot());
    const Board board(assets, 1);
    for (const Point place : places) {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.y);
        const auto [least, most] = std::ranges::minmax(board.reaches(place));
        EXPECT_GE(least, 10);
        EXPECT_LE(most, 15);
        // A centre that is off by d along a diagonal makes one reach d longer and the opposite one
        // d shorter, so 0.75 allows about 0.375.
        EXPECT_LE(most - least, 0.75);
    }
}

TEST(LudoBoard, ShowsTheOwnColourAtSeatOneAndTheNextColoursAfterIt) {
    Assets assets(test::assetRoot());
    for (int own = 1; own <= 4; ++own) {
        const Board board(assets, own);
        for (const Seat seat : allSeats(4)) {
            // Colours count on from the own one and wrap after 4: on board 3, seat 1 has pawn 3
            // and seat 3 has (3 + 3 - 2) % 4 + 1 = 1.
            const QString pawn = QString("files/nssc/p%1.gif").arg((own + seat.number() - 2) % 4 + 1);
            const int hue = assets.picture(pawn, {22, 22}).toImage().pixelColor(12, 16).hue();
            // Starts lie 14 places apart on the shared track, so seat 3 starts at index 28.
            const Point start = pplace.at(14 * static_cast<std::size_t>(seat.number() - 1));
            for (const Point place : {start, pplacef[seat].front(), pplacef[seat].back(), pplaceb[seat].front()}) {
                EXPECT_NEAR(board.colourAt(place).hue(), hue, 5) << "board " << own << ", seat " << seat.number();
            }
        }
    }
}

}  // namespace
}  // namespace velmora::ludo
