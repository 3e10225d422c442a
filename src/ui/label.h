#pragma once

#include <QLabel>

namespace velmora {

/// A plain text, never taken for markup. It shrinks to fit its width, unless it is set to wrap.
class Label : public QLabel {
public:
    explicit Label(const QString& text, QWidget* parent = nullptr);

    void setTextColor(QColor color);
    void setBold(bool bold = true);
    /// In the window's units.
    void setTextSize(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora
