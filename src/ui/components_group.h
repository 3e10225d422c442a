#pragma once

#include <QWidget>

namespace velmora {

/// A frame around a group of controls, with a label that sits on its top edge.
class ComponentsGroup : public QWidget {
public:
    explicit ComponentsGroup(const QString& label, QWidget* parent = nullptr);

    /// Places the frame itself; the widget reaches a little higher, for the label.
    void setFrame(const QRect& frame);

    /// A parent for the group's controls, whose origin is the corner of the frame.
    QWidget* inside() const { return inside_; }

    const QString& label() const { return label_; }
    void setLabel(const QString& label);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QWidget* inside_;
};

}  // namespace velmora
