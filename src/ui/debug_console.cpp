/*
 * Stacks a read-only text area and a clear button in one panel, embeds that in the stage, and
 * appends each traced line to the text, scrolling to the newest.
 */
#include "ui/debug_console.h"

#include <QScrollBar>

#include "ui/button_basic.h"
#include "ui/controls.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr int kButtonHeight = 15;

}  // namespace

DebugConsole::DebugConsole(const UiContext& ui, bool openAtStart, QSize size) {
    auto panel = std::make_unique<QWidget>();
    panel->setAttribute(Qt::WA_TranslucentBackground);
    // At the default size the panel is 200 x 315, with the button, 100 x 15, at its lower left.
    panel->setFixedSize(size.width(), size.height() + kButtonHeight);
    panel->setFont(textFormat(9, Typeface::Verdana));

    area_ = addTextArea(panel.get(), {QPoint(), size});
    area_->setObjectName("debugConsole");
    auto* button = new ButtonBasic(ui.clock, {size.width() / 2, kButtonHeight}, "изчисти конзолата",  // "clear"
                                   {.overStateColor_ = colors::kBrandDark, .btnMode_ = true}, panel.get());
    button->move(0, size.height());
    button->onPress = [this] { clear(); };

    // The panel is given away here, so its children have to be in place before; later calls reach
    // it through proxy_ and area_.
    proxy_ = ui.stage.embed(std::move(panel), Layer::Console);
    proxy_->setPos(ui.stage.getStageWidth() - size.width(), kTitleBarHeight);
    clear();
    setClose(openAtStart);
}

void DebugConsole::setClose(bool shown) {
    proxy_->setVisible(shown);
    // Brings the newest line into view when the console opens.
    scrollToEnd();
}

void DebugConsole::traceOut(const QString& line) {
    // The line break in front leaves an empty line between entries.
    area_->appendPlainText("\n :: > " + line);
    scrollToEnd();
}

void DebugConsole::clear() {
    area_->setPlainText("<<<DEBUG Конзола>>>");
}

void DebugConsole::scrollToEnd() {
    area_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

}  // namespace velmora
