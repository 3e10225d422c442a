#pragma once

#include <QWidget>

namespace velmora::test {

/// The controls of a kind below `parent`, in the order in which they were made. Qt's own search cannot tell our
/// controls from their base classes, since they have no meta-objects.
template <class Control>
QList<Control*> findControls(const QWidget& parent) {
    QList<Control*> found;
    for (QWidget* widget : parent.findChildren<QWidget*>()) {
        if (auto* control = dynamic_cast<Control*>(widget)) found << control;
    }
    return found;
}

}  // namespace velmora::test
