#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <functional>

#include "ui/button_basic.h"
#include "ui/buttons.h"
#include "ui/circle_slice_preloader.h"
#include "ui/combo_box.h"
#include "ui/components_group.h"
#include "ui/data_grid.h"
#include "ui/label.h"
#include "ui/number_stepper.h"
#include "ui/picture_item.h"

// The makers that windows are built with. Each makes a control that `parent` owns and puts it at `place`, in the
// parent's units. A `place` without a size gives the control its natural one; pass {} for a control in a layout.
// All texts are plain and already translated. Callbacks hear only what the user does, not what the program sets.

namespace velmora {

PushButton* addButton(QWidget* parent, const QRect& place, const QString& label, std::function<void()> action,
                      Trigger trigger = Trigger::Press);

Label* addLabel(QWidget* parent, const QRect& place, const QString& text,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

CheckBox* addCheckBox(QWidget* parent, const QRect& place, const QString& label, bool checked = false,
                      std::function<void(bool checked)> onToggled = {});

/// `onChosen` also runs for a button that was chosen already.
RadioButton* addRadioButton(QWidget* parent, const QRect& place, const QString& label, bool checked = false,
                            std::function<void()> onChosen = {});

struct TextInputOptions {
    QString text;
    int maxChars = 0;  ///< 0 for no limit.
    bool masked = false;
    std::function<void(const QString& text)> onEdited;
    std::function<void()> onEnter;
};

QLineEdit* addTextInput(QWidget* parent, const QRect& place, TextInputOptions options = {});

/// A read-only text that wraps and scrolls.
QPlainTextEdit* addTextArea(QWidget* parent, const QRect& place, const QString& text = {});

ComboBox* addComboBox(QWidget* parent, const QRect& place, const QStringList& entries,
                      std::function<void(int index)> onChosen = {});

NumberStepper* addStepper(QWidget* parent, const QRect& place, int lowest, int highest, int value,
                          std::function<void(int value)> onChanged = {});

QListWidget* addList(QWidget* parent, const QRect& place, const QStringList& entries = {},
                     std::function<void(int row)> onRowPressed = {}, int rowHeight = 20);

DataGrid* addGrid(QWidget* parent, const QRect& place, const std::vector<GridColumn>& columns, int rowHeight = 17);

/// `frame` is the place of the frame line.
ComponentsGroup* addGroup(QWidget* parent, const QRect& frame, const QString& label = {});

PictureWidget* addPicture(QWidget* parent, const QRect& place, Assets& assets, const QString& path,
                          std::function<void()> onPress = {});

CircleSlicePreloader* addSpinner(QWidget* parent, QPoint center, Clock& clock);

/// Tells when the pointer enters and leaves a control. A control that is hidden under the pointer counts as left.
void onHover(QWidget* control, std::function<void(bool inside)> action);

}  // namespace velmora
