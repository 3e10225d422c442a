#include "ui/controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

#include "core/log.h"
#include "platform/typefaces.h"
#include "ui/row_delegate.h"

namespace velmora {
namespace {

/// A field whose line stays in its middle also when a fallback typeface makes it taller than the field's own font's.
/// Qt centres the line by its height, but then puts its baseline where the field's own font has it, as if the line
/// were no taller: a line of Tibetan or Myanmar rises by what its face stands above the field's font, and its letters
/// are cut off at the top. A text margin below, negative, lowers it by as much.
class Field : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void placeLine() {
        const QString text = displayText();
        const QFontMetrics own(font());
        int rise = 0;
        if (!text.isEmpty()) {
            QTextLayout layout(text, font());
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            // Where Qt centres it by, as it does.
            const int centredBy = std::max(own.boundingRect(text).height(), own.height());
            rise = std::max(0, centredBy + qRound(line.ascent()) - 2 * own.ascent() - qRound(line.descent()));
        }
        if (textMargins().bottom() != -rise) {
            QMargins margins = textMargins();
            margins.setBottom(-rise);
            setTextMargins(margins);
        }
    }

protected:
    void changeEvent(QEvent* event) override {
        QLineEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange) placeLine();
    }
};

// Qt does not show a widget that joins a window which is open already.
template <class Control>
Control* reveal(Control* control) {
    if (control->parentWidget() && control->parentWidget()->isVisible()) control->show();
    return control;
}

template <class Control>
Control* put(Control* control, const QRect& place) {
    if (place.isEmpty()) {
        control->move(place.topLeft());
    } else {
        control->setGeometry(place);
    }
    return reveal(control);
}

template <class Sender, class Signal, class... Arguments>
void listen(Sender* sender, Signal signal, std::function<void(Arguments...)> callback) {
    if (!callback) return;
    QObject::connect(sender, signal, sender, [callback = std::move(callback)](Arguments... arguments) {
        guarded("Control", [&] { callback(arguments...); });
    });
}

class HoverWatcher final : public QObject {
public:
    HoverWatcher(QWidget* control, std::function<void(bool)> action) : QObject(control), action_(std::move(action)) {
        control->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::Hide) return false;
        const bool inside = type == QEvent::Enter;
        if (std::exchange(inside_, inside) != inside && !signalsBlockedOnControl()) {
            guarded("onHover", [&] { action_(inside); });
        }
        return false;
    }

    // So a window silences its controls while it is being deleted.
    bool signalsBlockedOnControl() const { return parent()->signalsBlocked(); }

    std::function<void(bool)> action_;
    bool inside_ = false;
};

}  // namespace

PushButton* addButton(QWidget* parent, const QRect& place, const QString& label, std::function<void()> action,
                      Trigger trigger) {
    return put(new PushButton(label, std::move(action), trigger, parent), place);
}

Label* addLabel(QWidget* parent, const QRect& place, const QString& text, Qt::Alignment alignment) {
    auto* label = new Label(text, parent);
    label->setAlignment(alignment);
    return put(label, place);
}

CheckBox* addCheckBox(QWidget* parent, const QRect& place, const QString& label, bool checked,
                      std::function<void(bool)> onToggled) {
    auto* box = new CheckBox(label, parent);
    box->setChecked(checked);
    listen(box, &QCheckBox::clicked, std::move(onToggled));
    return put(box, place);
}

RadioButton* addRadioButton(QWidget* parent, const QRect& place, const QString& label, bool checked,
                            std::function<void()> onChosen) {
    auto* button = new RadioButton(label, parent);
    button->setChecked(checked);
    listen(button, &QRadioButton::clicked, std::move(onChosen));
    return put(button, place);
}

QLineEdit* addTextInput(QWidget* parent, const QRect& place, TextInputOptions options) {
    auto* input = new Field(parent);
    if (options.maxChars > 0) input->setMaxLength(options.maxChars);
    if (options.masked) input->setEchoMode(QLineEdit::Password);
    // Also the text that the field starts with, which may come from the page's address or the profile.
    QObject::connect(input, &QLineEdit::textChanged, [input](const QString& text) {
        coverText(text);
        input->placeLine();
    });
    input->setText(options.text);
    listen(input, &QLineEdit::textEdited, std::move(options.onEdited));
    listen(input, &QLineEdit::returnPressed, std::move(options.onEnter));
    return put(input, place);
}

QPlainTextEdit* addTextArea(QWidget* parent, const QRect& place, const QString& text) {
    auto* area = new QPlainTextEdit(text, parent);
    area->setReadOnly(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->document()->setDocumentMargin(2);
    return put(area, place);
}

ComboBox* addComboBox(QWidget* parent, const QRect& place, const QStringList& entries,
                      std::function<void(int)> onChosen) {
    auto* box = new ComboBox(parent);
    box->addItems(entries);
    listen(box, &QComboBox::activated, std::move(onChosen));
    return put(box, place);
}

NumberStepper* addStepper(QWidget* parent, const QRect& place, int lowest, int highest, int value,
                          std::function<void(int)> onChanged) {
    auto* stepper = new NumberStepper(lowest, highest, value, parent);
    stepper->onChanged = std::move(onChanged);
    return put(stepper, place);
}

QListWidget* addList(QWidget* parent, const QRect& place, const QStringList& entries,
                     std::function<void(int)> onRowPressed, int rowHeight) {
    auto* list = new QListWidget(parent);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new RowDelegate(rowHeight, list));
    list->addItems(entries);
    if (onRowPressed) {
        listen(list, &QListWidget::pressed,
               std::function(
                   [onRowPressed = std::move(onRowPressed)](const QModelIndex& index) { onRowPressed(index.row()); }));
    }
    return put(list, place);
}

DataGrid* addGrid(QWidget* parent, const QRect& place, const std::vector<GridColumn>& columns, int rowHeight) {
    return put(new DataGrid(columns, rowHeight, parent), place);
}

ComponentsGroup* addGroup(QWidget* parent, const QRect& frame, const QString& label) {
    auto* group = new ComponentsGroup(label, parent);
    if (!frame.isEmpty()) group->setFrame(frame);
    return reveal(group);
}

PictureWidget* addPicture(QWidget* parent, const QRect& place, Assets& assets, const QString& path,
                          std::function<void()> onPress) {
    // A picture that is given its size is read when it is first shown.
    auto* picture = new PictureWidget(assets, place.isEmpty() ? path : QString(), parent);
    if (!place.isEmpty()) picture->setPicture(path);
    picture->onPress = std::move(onPress);
    return put(picture, place);
}

CircleSlicePreloader* addSpinner(QWidget* parent, QPoint center, Clock& clock) {
    auto* spinner = new CircleSlicePreloader(clock, parent);
    spinner->centerOn(center);
    return reveal(spinner);
}

void onHover(QWidget* control, std::function<void(bool)> action) {
    new HoverWatcher(control, std::move(action));
}

}  // namespace velmora
