#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace velmora {

class Assets;

// The pointer's pictures are shown by what shows them where the program runs: Qt's cursor on the desktop, the
// browser's own cursor in a web page, which draws the drawing itself.

/// Shows the picture at `path` as the pointer over `surface`, its hot spot at `hotSpot` in the picture's own pixels.
/// False if there is no such picture; the pointer then stays as it was.
bool showPicturePointer(QWidget& surface, Assets& assets, const QString& path, QPoint hotSpot);

/// The system's own arrow over `surface`.
void showSystemPointer(QWidget& surface);

}  // namespace velmora
