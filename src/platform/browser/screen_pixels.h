#pragma once

#include <QWidget>

namespace velmora {

/// Sees that every pixel which the window draws reaches the page's canvas, at any pixel ratio of the screen.
void keepDrawnPixelsOnScreen(QWidget& window);

}  // namespace velmora
