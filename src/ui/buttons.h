#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

namespace velmora {

/// When a button acts: as soon as it is pressed, or when it is released again.
enum class Trigger { Press, Click };

/// The text of a button as it shows, whereas Qt's own text() has every "&" doubled.
QString labelOf(const QAbstractButton& button);
void setLabel(QAbstractButton& button, const QString& label);

/// A push button whose label shrinks to fit. Like the other buttons, it never takes the keyboard focus.
class PushButton : public QPushButton {
public:
    PushButton(const QString& label, std::function<void()> action, Trigger trigger = Trigger::Press,
               QWidget* parent = nullptr);

    /// Marks the button that the window is mainly for.
    void setPrimary(bool primary = true);
    void setTextColor(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor textColor() const;

    Trigger trigger_;
    std::optional<QColor> textColor_;
};

/// A check box that answers over its whole area.
class CheckBox : public QCheckBox {
public:
    explicit CheckBox(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

/// A radio button that answers over its whole area. Those with the same parent exclude each other.
class RadioButton : public QRadioButton {
public:
    explicit RadioButton(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

}  // namespace velmora
