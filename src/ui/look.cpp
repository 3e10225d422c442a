#include "ui/look.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QWidget>

#include "ui/text_format.h"

namespace velmora {
namespace {

// The sheet names no pictures, since Qt would draw them at one size and blur them on a scaled stage. Ticks, dots and
// arrows are painted by the controls themselves.
constexpr auto kStyleSheet = R"(
QPushButton {
    border: 1px solid #AEB7B2; border-radius: 5px; padding: 4px 10px;
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #FFFFFF, stop: 1 #F3F5F4);
}
QPushButton:hover { border-color: #5A9D82; background: #EBF5F0; }
QPushButton:pressed, QPushButton:checked { border-color: #35785C; background: #CDE5DA; }
QPushButton:disabled { border-color: #D2D6D4; background: #E6E8E7; }
QPushButton[primary="true"]:enabled {
    border-color: #2B6049;
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #418668, stop: 1 #317056);
}
QPushButton[primary="true"]:enabled:hover { background: #46906F; }
QPushButton[primary="true"]:enabled:pressed { background: #244939; }

QLineEdit, QPlainTextEdit, QComboBox, QListView, QTableView {
    border: 1px solid #AEB7B2; border-radius: 4px; background: white; color: black;
    selection-background-color: #BFE0D1; selection-color: black; outline: 0;
}
QLineEdit { padding: 0 3px; lineedit-password-character: 8226; }
QLineEdit:focus, QComboBox:hover, QComboBox:on { border-color: #35785C; }
QLineEdit:disabled, QComboBox:disabled { border-color: #D2D6D4; background: #E6E8E7; color: #939A96; }
QPlainTextEdit#debugConsole { background: #E5E5E5; color: red; }

QComboBox { padding: 0 0 0 6px; combobox-popup: 0; }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox QListView { border-color: #35785C; }

QListView { border-radius: 0; }
QListView::item { padding: 0 3px; border: none; }
QListView::item:hover { background: #EBF5F0; }
QListView::item:selected { background: #BFE0D1; color: black; }

QTableView { border-radius: 0; alternate-background-color: #F4F8F6; gridline-color: #E1E7E4; }
QHeaderView { background: #DFE8E3; border: none; }
QHeaderView::section {
    background: #DFE8E3; color: #244939; padding: 0 3px;
    border: none; border-right: 1px solid #CBD6D0; border-bottom: 1px solid #AEB7B2;
}

QScrollBar { background: #F1F3F2; border: none; }
QScrollBar:vertical { width: 13px; }
QScrollBar:horizontal { height: 13px; }
QScrollBar::handle { background: #A9B8B1; border-radius: 3px; margin: 3px; min-width: 7px; min-height: 7px; }
QScrollBar::handle:vertical { min-height: 20px; }
QScrollBar::handle:horizontal { min-width: 20px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #5A9D82; }
QScrollBar::handle:disabled { background: transparent; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

/// What the sheet is laid over.
class BaseStyle final : public QProxyStyle {
public:
    BaseStyle() : QProxyStyle("Fusion") {}

    using QProxyStyle::polish;

    // Under a style sheet Qt hands a window's font and colours only to the controls that it has at that moment.
    // Setting none makes a later control look its parent's up.
    void polish(QWidget* widget) override {
        if (!widget->testAttribute(Qt::WA_SetFont)) widget->setFont(QFont());
        if (!widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(QPalette());
        QProxyStyle::polish(widget);
    }
};

// Complete, so that a dark desktop theme cannot show through.
QPalette lightPalette() {
    QPalette palette(colors::kBody, colors::kBody);
    palette.setColor(QPalette::Highlight, colors::kAccent);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(role, colors::kText);
        palette.setColor(QPalette::Disabled, role, colors::kDisabledText);
    }
    return palette;
}

}  // namespace

void installLook() {
    if (!qApp->styleSheet().isEmpty()) return;
    QApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    QApplication::setDesktopSettingsAware(false);
    QApplication::setStyle(new BaseStyle);
    QApplication::setEffectEnabled(Qt::UI_General, false);
    QApplication::setPalette(lightPalette());
    QApplication::setFont(textFormat(kMainTextSize));
    qApp->setStyleSheet(kStyleSheet);
}

}  // namespace velmora
