/*
 * Builds the paths of the game's pictures from colour, die value and state.
 */
#include "games/ludo/view/pictures.h"

#include "games/ludo/rules/game.h"

namespace velmora::ludo {

QString boardFile(int colour) {
    return QString("files/nssc/board%1.gif").arg(colour);
}

QString pawnFile(int colour) {
    return QString("files/nssc/p%1.gif").arg(colour);
}

QString starFile() {
    return "files/nssc/star.gif";
}

QString dieFile(int value, bool fresh) {
    // A used five gives _5.png, a fresh one 5.png.
    return QString("files/backgammon/dice/1/%1%2.png").arg(fresh ? "" : "_").arg(value);
}

// The list is kept by hand: a picture function added above needs an entry here too.
QStringList allPictureFiles() {
    QStringList files{starFile()};
    for (int colour = 1; colour <= kPlayers; ++colour) files << boardFile(colour) << pawnFile(colour);
    for (int value = 1; value <= kDieFaces; ++value) files << dieFile(value, true) << dieFile(value, false);
    return files;
}

}  // namespace velmora::ludo
