#pragma once

#include <QImage>
#include <QSizeF>
#include <QStringList>

namespace velmora {

// Drawings (.svg) are rendered by what renders them best where the program runs: Qt Svg on the desktop, the browser's
// own renderer in a web page.

/// False while the renderer is still loading the drawing, which it then draws without being asked again. A caller
/// draws nothing of it meanwhile.
bool drawingReady(const QString& file);

/// Has the renderer load these drawings when it has nothing else to do, so that most are in before they are first
/// wanted. Where drawings are read at once, nothing happens.
void loadDrawingsLater(const QStringList& files);

/// The size that a drawing gives itself; empty if it cannot be read.
QSizeF drawingSize(const QString& file);

/// The drawing stretched to exactly `pixels`; null if it cannot be read.
QImage renderDrawing(const QString& file, QSize pixels);

}  // namespace velmora
