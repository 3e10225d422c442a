/*
 * Gives a widget a picture cursor rendered for its screen density, or the system arrow; a false
 * result leaves the previous cursor in place.
 */
#include "platform/pointer.h"

#include <QCursor>
#include <QWidget>

#include "platform/assets.h"

namespace velmora {

bool showPicturePointer(QWidget& surface, Assets& assets, const QString& path, QPoint hotSpot) {
    const QSizeF size = assets.size(path);
    if (size.isEmpty()) return false;
    const qreal density = surface.devicePixelRatioF();
    QPixmap picture = assets.picture(path, (size * density).toSize());
    if (picture.isNull()) return false;
    // At density 2 a 32-unit picture has 64 pixels, and this keeps it 32 units wide.
    picture.setDevicePixelRatio(density);
    surface.setCursor(QCursor(picture, hotSpot.x(), hotSpot.y()));
    return true;
}

void showSystemPointer(QWidget& surface) {
    surface.setCursor(Qt::ArrowCursor);
}

}  // namespace velmora
