#include "ui/window_basic.h"

#include <QComboBox>

#include "core/log.h"
#include "ui/window_frame.h"
#include "ui/windows.h"

namespace velmora {

WindowBasic::WindowBasic(const UiContext& ui, Language language, WindowOptions options)
    : ui_(ui),
      language_(std::move(language)),
      options_(std::move(options)),
      scale_(options_.scale.value_or(ui.stage.textScale())),
      unopenedFrame_(std::make_unique<WindowFrame>(ui, options_.bodyColor, ui.stage.textScale() / scale_)),
      frame_(*unopenedFrame_) {
    frame_.setTitle(options_.title);
    if (options_.titleGradient) frame_.setTitleGradient(*options_.titleGradient);
    frame_.setTitleBorder(options_.titleBorder);
    if (!options_.noClose) frame_.addCloseButton([this] { killWin(); });
    resize(options_.size);
}

WindowBasic::~WindowBasic() {
    // The subclass is gone by now, and must not hear its controls being taken apart.
    for (QObject* control : frame_.findChildren<QWidget*>()) control->blockSignals(true);
}

QString WindowBasic::title() const {
    return frame_.title();
}

void WindowBasic::changeTitle(const QString& title) {
    frame_.setTitle(title);
}

void WindowBasic::blinkWindow() {
    frame_.blink();
}

void WindowBasic::killWin() {
    if (!isOpen() || onKillSpent_) return;
    runOnKill();
    ui_.windows.discard(*this);
}

void WindowBasic::dismiss() {
    if (isOpen()) ui_.windows.discard(*this);
}

void WindowBasic::onKill() {
    ui_.windows.CreateWindow(options_.openAfterClose);
}

void WindowBasic::runOnKill() {
    if (std::exchange(onKillSpent_, true) || !owner_.alive()) return;
    guarded("WindowBasic :: onKill", [this] { onKill(); });
}

void WindowBasic::disableWindow() {
    if (!std::exchange(enabled_, false)) return;
    closeLists();
    frame_.cover([this] { ui_.windows.stack().coverPressed(); });
    if (!proxy_) return;
    proxy_->clearFocus();
    proxy_->setFocusPolicy(Qt::NoFocus);
}

void WindowBasic::enableWindow() {
    if (std::exchange(enabled_, true)) return;
    frame_.uncover();
    if (proxy_) proxy_->setFocusPolicy(Qt::WheelFocus);
}

void WindowBasic::showWindow() {
    if (!isOpen()) return;
    shown_ = true;
    moveTo(ui_.stage.rect().center() - QRectF({}, geometry().size()).center());
    proxy_->show();
}

void WindowBasic::hideWindow() {
    if (!isOpen()) return;
    shown_ = false;
    closeLists();
    moveTo({geometry().x(), -(geometry().height() + 20)});
    proxy_->hide();
}

QRectF WindowBasic::geometry() const {
    return {proxy_ ? proxy_->pos() : QPointF(), QSizeF(size()) * scale_};
}

// On whole pixels, so that lines stay crisp on an unscaled stage.
void WindowBasic::moveTo(QPointF topLeft) {
    if (proxy_) proxy_->setPos(topLeft.toPoint());
}

QWidget* WindowBasic::content() const {
    return &frame_;
}

QSize WindowBasic::size() const {
    return frame_.size();
}

void WindowBasic::resize(QSize size) {
    frame_.setFrameSize(size.expandedTo({frame_.widthForTitle(), frame_.titleHeight()}));
}

int WindowBasic::titleHeight() const {
    return frame_.titleHeight();
}

void WindowBasic::appear(const QString& name, Lifetime::Watch owner) {
    name_ = name;
    owner_ = std::move(owner);
    proxy_ = ui_.stage.embed(std::move(unopenedFrame_), Layer::Windows);
    proxy_->setScale(scale_);
    addWindowShadow(*proxy_);
    showWindow();
}

// Only hidden: the scene may be in the middle of handing this window a press.
void WindowBasic::disappear() {
    if (!isOpen()) return;
    lifetime_.end();
    closeLists();
    proxy_->hide();
    guarded("WindowBasic :: onGone", [this] { onGone(); });
}

void WindowBasic::closeLists() {
    for (QComboBox* list : frame_.findChildren<QComboBox*>()) list->hidePopup();
}

}  // namespace velmora
