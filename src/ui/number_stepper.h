#pragma once

#include <QWidget>
#include <functional>

#include "ui/buttons.h"

namespace velmora {

/// A whole number between two buttons, which repeat while they are held. It cannot be typed.
class NumberStepper : public QWidget {
public:
    NumberStepper(int lowest, int highest, int value, QWidget* parent = nullptr);

    int value() const { return value_; }
    /// A value out of bounds becomes the nearest bound.
    void setValue(int value);

    QSize sizeHint() const override { return {84, 22}; }

    /// The user has changed the number.
    std::function<void(int value)> onChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PushButton* addStepButton(const QString& label, int step);

    int lowest_;
    int highest_;
    int value_ = 0;
    PushButton* down_;
    PushButton* up_;
};

}  // namespace velmora
