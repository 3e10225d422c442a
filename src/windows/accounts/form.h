#pragma once

#include "ui/controls.h"

namespace velmora {

/// Lays out a column of fields, each with its label to the left.
class Form {
public:
    /// `firstField` is the place of the first field; the labels get the room from `left` up to it.
    Form(QWidget* parent, int left, const QRect& firstField, int pitch)
        : parent_(parent), left_(left), next_(firstField), pitch_(pitch) {}

    QLineEdit* addInput(const QString& label, TextInputOptions options) {
        return addTextInput(parent_, addRow(label), std::move(options));
    }

    ComboBox* addChoice(const QString& label, const QStringList& entries, std::function<void(int)> onChosen = {}) {
        return addComboBox(parent_, addRow(label), entries, std::move(onChosen));
    }

    /// Where the next field would go.
    QRect next() const { return next_; }

private:
    QRect addRow(const QString& label) {
        constexpr int kGap = 6;
        const int spare = pitch_ - next_.height();
        const QRect room(left_, next_.top() - spare / 2, next_.left() - left_ - kGap, pitch_);
        addLabel(parent_, room, label, Qt::AlignRight | Qt::AlignVCenter);
        return std::exchange(next_, next_.translated(0, pitch_));
    }

    QWidget* parent_;
    int left_;
    QRect next_;
    int pitch_;
};

}  // namespace velmora
