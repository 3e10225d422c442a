#include "ui/emoticon_text_field.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

#include "ui/controls.h"
#include "ui/emoticons.h"
#include "ui/text_format.h"

namespace velmora {

EmoticonTextField::EmoticonTextField(Assets& assets, QWidget* parent)
    : QWidget(parent), assets_(assets), view_(addTextArea(this, {})), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    for (int token = 0; token < emoticons().size(); ++token) emo_ << emoticonPicture(token);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->document()->setDocumentMargin(1);
    // Every line starts with its time on the left, whatever script follows.
    QTextOption leftToRight = view_->document()->defaultTextOption();
    leftToRight.setTextDirection(Qt::LeftToRight);
    view_->document()->setDefaultTextOption(leftToRight);
    // The pictures would not follow if a selection or the wheel pushed the text along.
    for (QScrollBar* own : {view_->horizontalScrollBar(), view_->verticalScrollBar()}) {
        connect(own, &QScrollBar::rangeChanged, own, [own] { own->setRange(0, 0); });
    }

    scrollBar_->setPageStep(kVisibleLines);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { showLinesInView(); });
    onHover(this, [this](bool inside) {
        if (onRoll) onRoll(inside);
    });
    resize(20, 20);
    scrollToEnd();
}

namespace {

// A line break would let one player's text pass for a line of someone else's.
QString oneLine(QString line) {
    for (const char16_t lineBreak : {u'\n', u'\r', u'\u2028', u'\u2029'}) line.replace(lineBreak, u' ');
    return line;
}

}  // namespace

void EmoticonTextField::appendText(const QString& line) {
    history_.append(oneLine(line));
    scrollToEnd();
}

void EmoticonTextField::setLines(const QStringList& lines, std::optional<int> firstInView) {
    history_.clear();
    for (const QString& line : lines) history_.append(oneLine(line));
    scrollTo(firstInView.value_or(static_cast<int>(history_.size())));
}

void EmoticonTextField::setText(const QString& text) {
    history_ = text.isEmpty() ? QStringList() : text.split('\n');
    scrollToEnd();
}

void EmoticonTextField::setSelectable(bool selectable) {
    view_->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    view_->setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
}

void EmoticonTextField::setAutoSize(bool on) {
    autoSize_ = on;
    showLinesInView();
}

qreal EmoticonTextField::textWidth() const {
    return velmora::textWidth(font(), text()) + 5;
}

qreal EmoticonTextField::textHeight() const {
    return QFontMetricsF(font()).size(0, text()).height() * 1.2;
}

void EmoticonTextField::setEmoticonData(QStringList pictures) {
    emo_ = std::move(pictures);
    showLinesInView();
}

void EmoticonTextField::resizeEvent(QResizeEvent*) {
    view_->setGeometry(0, 0, width() - kScrollBarWidth, height());
    scrollBar_->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
    showLinesInView();
}

void EmoticonTextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) showLinesInView();
}

void EmoticonTextField::scrollToEnd() {
    scrollTo(static_cast<int>(history_.size()));
}

void EmoticonTextField::scrollTo(int first) {
    const int hidden = std::max(0, static_cast<int>(history_.size()) - kVisibleLines);
    {
        const QSignalBlocker showOnce(scrollBar_);
        scrollBar_->setRange(0, hidden);
        scrollBar_->setValue(std::clamp(first, 0, hidden));
    }
    scrollBar_->setEnabled(hidden > 0);
    showLinesInView();
}

// Only these lines are scanned and laid out, so that a long chat costs no more than a short one.
// A script whose font is taller than the field's own makes its line taller, so the oldest lines give way until
// the newest one in view is whole; the field that sizes itself grows instead.
void EmoticonTextField::showLinesInView() {
    const int first = scrollBar_->value();
    const int last = std::min(first + kVisibleLines, static_cast<int>(history_.size()));
    EmoticonText shown;
    for (int from = first;; ++from) {
        shown = formatEmoticons(history_.mid(from, last - from).join('\n') + '\n', EmoticonScan::History);
        view_->setPlainText(shown.text.chopped(1));
        if (autoSize_ || from + 1 >= last) break;
        QTextCursor end(view_->document());
        end.movePosition(QTextCursor::End);
        if (view_->cursorRect(end).bottom() < view_->viewport()->height()) break;
    }
    qDeleteAll(std::exchange(pictures_, {}));
    for (const auto [token, index] : shown.pictures) placePicture(token, index);
    if (autoSize_) resize(width(), static_cast<int>(std::ceil(textHeight())));
}

void EmoticonTextField::placePicture(int token, int index) {
    if (token >= emo_.size()) return;
    QTextCursor blank(view_->document());
    blank.setPosition(index);
    const QRect start = view_->cursorRect(blank);
    blank.setPosition(index + kEmoticonBlanks);
    // In a right-to-left run the blanks end to the left of where they start.
    const int left = std::min(start.left(), view_->cursorRect(blank).left());

    auto* picture = new PictureWidget(assets_, emo_[token], view_->viewport());
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setKeepAspect(true);
    picture->setGeometry(left + 1, start.top(), start.height(), start.height());
    picture->show();
    pictures_.push_back(picture);
}

}  // namespace velmora
