/*
 * Maps tiles, seats and stacks to the paths of their pictures. The tables of faces and stack
 * labels are built at first use and kept in function-local statics, so the references handed out
 * stay valid between drawings. The full list is gathered from the same tables and constants.
 */
#include "games/okey/view/pictures.h"

#include <map>

#include "games/okey/rules/position.h"

namespace velmora::okey::picture {
namespace {

// The table asks for a hundred paths at every drawing, so they are spelt once.

const std::map<Tile, QString>& faces() {
    static const auto kFaces = [] {
        const QStringList colours{"black", "blue", "green", "red"};
        std::map<Tile, QString> paths{{Tile::falseJoker(), "files/Okey/tiles/wood/0.gif"}};
        // Colour values count from 1, so the order of the names above must follow them: value 1
        // takes the name at index 0.
        for (const Tile tile : numberedTiles()) {
            const QString& colour = colours.at(static_cast<int>(tile.colour()) - 1);
            paths[tile] = QString("files/Okey/tiles/wood/%1/%2.gif").arg(colour).arg(tile.number());
        }
        return paths;
    }();
    return kFaces;
}

/// For each stack, the label while it holds tiles and the one for when it is empty.
const QStringList& stackLabels() {
    static const auto kLabels = [] {
        QStringList paths;
        // Two paths for each stack, full before empty; stackLabel relies on that order. Stack 2
        // has its pair at indexes 4 and 5.
        for (int number = 1; number <= kStacks; ++number) {
            const QString stem = "files/Okey/numbers/" + QString::number(number);
            paths << stem + ".gif" << stem + "_.gif";
        }
        return paths;
    }();
    return kLabels;
}

}  // namespace

const QString& face(Tile tile) {
    return faces().at(tile.faceUp());
}

const QString& onRack(Tile tile, Tile indicator) {
    // Of the tiles lying face down, only the okey of this deal gets a back of its own.
    if (!tile.isFaceDown()) return face(tile);
    return tile.faceUp() == okeyFor(indicator) ? kFaceDownOkey : kBack;
}

QString closedRack(Seat seat) {
    static constexpr std::array kNames{"side_r", "up_player_t", "side_l"};
    // Seats 2, 3 and 4 become indexes 0, 1 and 2. Any other seat makes at() throw.
    return QString("files/Okey/%1.gif").arg(kNames.at(static_cast<std::size_t>(seat.number() - 2)));
}

const QString& stackLabel(int stack, bool holdsTiles) {
    return stackLabels().at(2 * stack + (holdsTiles ? 0 : 1));
}

QStringList all() {
    QStringList paths{kBoard, kEmptyPlace, kBack, kFaceDownOkey};
    for (const Seat seat : otherSeats(kPlayers)) paths << closedRack(seat);
    for (const auto& [tile, path] : faces()) paths << path;
    return paths + stackLabels();
}

}  // namespace velmora::okey::picture
