#pragma once

#include <QComboBox>

namespace velmora {

/// A drop-down list that opens within the stage: below its box, or above it where there is more room.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    /// The position of the first entry that carries this data, or -1.
    int selectGamesComboByLabel(const QString& data) const { return findData(data); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace velmora
