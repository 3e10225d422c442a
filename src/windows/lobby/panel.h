#pragma once

#include "ui/controls.h"

namespace velmora {

/// A white card that sets a group of controls apart. It is their parent.
QWidget* addPanel(QWidget* parent, const QRect& place);

/// The heading of a panel.
Label* addHeading(QWidget* parent, const QRect& place, const QString& text,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace velmora
